#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
"""Every ctest entry of a build is named <group>.<name> with a known group,
carries the label of its group and of no other group (labels that name no
group may cut across them), so that ctest -L <group> selects exactly the
group; the name does not repeat "tst_"; no two entries share a name; no
name is longer than MAX_NAME, so that ctest's result lines, which pad every
name to the longest, fit 100 columns ("123/456 Test #123: " before the name
and its dots, "   Passed  123.45 sec" after).

usage: test_names.py BUILD_DIR GROUP...
"""
import json
import subprocess
import sys

MAX_NAME = 56


def main():
    build, groups = sys.argv[1], set(sys.argv[2:])
    listing = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"],
                             check=True, capture_output=True, text=True).stdout
    failures = 0
    seen = set()
    for test in json.loads(listing)["tests"]:
        name = test["name"]
        if name in seen:
            print(f"FAIL - {name}: a second entry of that name")
            failures += 1
        seen.add(name)
        group = name.split(".", 1)[0] if "." in name else ""
        labels = next((p["value"] for p in test.get("properties", [])
                       if p["name"] == "LABELS"), [])
        if group not in groups:
            print(f"FAIL - {name}: no group prefix (one of {', '.join(sorted(groups))})")
            failures += 1
        elif group not in labels or groups.intersection(labels) != {group}:
            print(f"FAIL - {name}: labels {labels}: the group's '{group}' and no other group's")
            failures += 1
        if len(name) > MAX_NAME:
            print(f"FAIL - {name}: {len(name)} characters, more than {MAX_NAME}")
            failures += 1
        if "tst_" in name:
            print(f"FAIL - {name}: 'tst_' in the name; the file's name without it")
            failures += 1
    if failures:
        print(f"{failures} entries break the naming rule of tests/CMakeLists.txt")
        return 1
    print("every entry is named and labelled by its group")
    return 0


if __name__ == "__main__":
    sys.exit(main())

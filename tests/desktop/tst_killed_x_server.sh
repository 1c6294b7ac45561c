#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# The X server dies under the running program: it must end with exit code 1
# and one line on standard error, not with a crash and a core file; in the
# Windows-1251 locale too, where libX11 takes other paths. Under the
# sanitizers this also shows that the way out leaks nothing of ours.
#
# usage: tst_killed_x_server.sh PROGRAM     (XSHOT names the screen reader)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=desktop.sh
source "$here/desktop.sh"
program=${1:?usage: tst_killed_x_server.sh PROGRAM}

# Under the sanitizers, no table of the suppressions used on standard error:
# only a report counts.
[[ -z ${LSAN_OPTIONS:-} ]] || export LSAN_OPTIONS=$LSAN_OPTIONS:print_suppressions=0

# Standard error apart, and core files allowed, in a directory of their own.
mkdir "$desktop_dir/cwd"
wrapper=$desktop_dir/wrapper
cat >"$wrapper" <<EOF
#!/usr/bin/env bash
cd "$desktop_dir/cwd"
ulimit -c unlimited 2>/dev/null || true
# The locale's one setting, or none at all.
exec env -u LC_ALL -u LANG -u LC_CTYPE \$program_locale LOCPATH="$desktop_dir/locales" "\$@" 2>"$desktop_dir/stderr"
EOF
chmod +x "$wrapper"

# ru_RU.CP1251, built into a directory of our own: the single-byte code page
# the program's texts come from, on which libX11 takes other paths.
locales=$desktop_dir/locales
mkdir "$locales"
localedef -i ru_RU -f CP1251 "$locales/ru_RU.CP1251" >"$desktop_dir/localedef.log" 2>&1 ||
    die "cannot build the locale ru_RU.CP1251 (scripts/install-deps installs locales)"

# Qt from 6.5 on warns of several lines wherever the character set is not
# UTF-8, plain C included; the program's one line stays the only one.
for setting in LC_ALL=C.UTF-8 LC_ALL=ru_RU.CP1251 LANG=ru_RU.CP1251 ""; do
    locale=${setting:-no locale variable}
    echo "# $locale"
    # The program's locale only: the tools read its window in theirs.
    export program_locale=$setting
    # A new desktop each time; desktop_start makes these afresh.
    rm -rf "$desktop_dir/runtime" "$desktop_dir/displayfd"
    desktop_start
    program_start "$program" "$wrapper"
    # Mid-session: the list filled, so there is state to lose.
    layout_read
    read -r -a my_ip <<<"$(centre MyIpButton)"
    click_at "$main_window" "${my_ip[@]}"
    sleep 0.5
    # Its lock and socket stay behind: the next server to want the number
    # sees the lock's process gone and takes them over. Removing them here
    # could remove a parallel test's new server's.
    kill -KILL "$wm_pid" "$xvfb_pid"
    { wait "$xvfb_pid" "$wm_pid"; } 2>/dev/null || true
    xvfb_pid=
    wm_pid=
    program_wait 20
    check "$locale: the program ends with exit code 1" "$program_rc" 1
    lines=$(wc -l <"$desktop_dir/stderr")
    check "$locale: exactly one line on standard error" "$lines" 1
    check "$locale: the line says the display went away" \
        "$(grep -c '^tervalo: lost the connection to the display ":[0-9]*"$' "$desktop_dir/stderr")" 1
    if ((lines != 1)); then
        sed 's/^/    /' "$desktop_dir/stderr" | head -n 40 >&2
    fi
    echo "# $(head -n 1 "$desktop_dir/stderr")"
    check "$locale: no core file" "$(find "$desktop_dir/cwd" -name 'core*' | wc -l)" 0
done

checks_done

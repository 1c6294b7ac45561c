# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
"""Tervalo desktop tests: the program's controls as assistive technology
sees them (AT-SPI), where no X server tells the test where they are.

usage: atspi.py COMMAND [ARGUMENTS]
  window                 the main window's extents in its own coordinates
                         ("X Y W H"), once it is showing
  press NAME [N]         presses the N-th push button called NAME (from 1)
  set-text NAME TEXT     writes TEXT into the field that NAME labels
  text NAME              prints the text of that field
  label NAME             prints whether a label called NAME is there
  lines                  the list's lines, one a line: "TEXT X Y W H", the
                         extents in window coordinates
Exits 1 with a reason when the program or the control is not there.
"""
import sys
import time

import pyatspi

APPLICATION = "quorbel"
CAPTION = "Конвертор Tervalo"


def main_window(timeout=20.0):
    deadline = time.monotonic() + timeout
    while True:
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.name != APPLICATION:
                continue
            for window in app:
                if window is not None and window.name == CAPTION and \
                        window.getState().contains(pyatspi.STATE_SHOWING):
                    return window
        if time.monotonic() > deadline:
            sys.exit(f"no showing window '{CAPTION}' of '{APPLICATION}' on the accessibility bus")
        time.sleep(0.2)


def controls(window, role):
    return [child for child in window if child is not None and child.getRoleName() == role]


def field(window, name):
    # Each field is named after the label beside it.
    for child in controls(window, "text"):
        if child.name == name:
            return child
    sys.exit(f"no field '{name}'")


def extents(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    return f"{box.x} {box.y} {box.width} {box.height}"


def main(argv):
    command, arguments = argv[1], argv[2:]
    window = main_window()
    if command == "window":
        print(extents(window))
    elif command == "press":
        name, index = arguments[0], int(arguments[1]) if len(arguments) > 1 else 1
        buttons = [b for b in controls(window, "push button") if b.name == name]
        if len(buttons) < index:
            sys.exit(f"no push button '{name}' number {index}")
        buttons[index - 1].queryAction().doAction(0)
    elif command == "set-text":
        field(window, arguments[0]).queryEditableText().setTextContents(arguments[1])
    elif command == "text":
        text = field(window, arguments[0]).queryText()
        print(text.getText(0, -1))
    elif command == "label":
        print("yes" if any(label.name == arguments[0] for label in controls(window, "label")) else "no")
    elif command == "lines":
        for listbox in controls(window, "list"):
            for line in listbox:
                if line is not None:
                    print(line.name, extents(line))
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main(sys.argv)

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
  runs NAME              the field's attribute runs from its start, as a
                         screen reader reads them to find where its text
                         ends: "START-END ... of LENGTH"
  label NAME             prints whether a label called NAME is there
  lines                  the list's lines, one a line: "TEXT X Y W H", the
                         extents in window coordinates
  screen-reader          says on the session bus that a screen reader runs,
                         as Orca does, which starts the accessibility bus
  windows                the program's top-level windows: "ROLE NAME"
  about ROLE NAME [N]    the N-th control (from 1) of that role and name in
                         any window: its description, its states (sorted,
                         one line) and its relations ("RELATION TARGET")
  help-line N            line N (from 1) of the newest help window's text,
                         as a screen reader reads it by line
  listen                 prints "ready", then every focus, selection,
                         text and announcement event as it comes: "EVENT
                         DETAIL ROLE NAME" ("[TEXT]" for a text change or
                         an announcement)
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


def role_name(accessible):
    # By the role itself: libatspi's own names change between releases
    # (2.46 says "push button", 2.56 "button").
    role = pyatspi.Role(int(accessible.getRole()))
    return str(role).removeprefix("ROLE_").lower().replace("_", " ")


def descendants(accessible):
    for child in accessible:
        if child is not None:
            yield child
            yield from descendants(child)


def application(timeout=20.0):
    main_window(timeout)
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APPLICATION:
            return app
    sys.exit(f"no application '{APPLICATION}' on the accessibility bus")


def relation_name(relation):
    return pyatspi.relationToString(relation.getRelationType()).lower().replace("_", "-")


def about(role, name, index):
    found = [a for a in descendants(application()) if role_name(a) == role and a.name == name]
    if len(found) < index:
        sys.exit(f"no {role} '{name}' number {index}")
    accessible = found[index - 1]
    print(accessible.description)
    print(" ".join(sorted(pyatspi.stateToString(s) for s in accessible.getState().getStates())))
    for relation in accessible.getRelationSet():
        for target in range(relation.getNTargets()):
            print(relation_name(relation), relation.getTarget(target).name)


def screen_reader_on():
    from gi.repository import Gio, GLib
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled",
                                         GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, 10000, None)


def listen():
    def report(event):
        source = event.source
        role, name = (role_name(source), source.name) if source is not None else ("?", "?")
        told = ("object:text-changed", "object:announcement")
        text = f" [{event.any_data}]" if event.type.startswith(told) else ""
        print(event.type, event.detail1, role, name + text, flush=True)

    for kind in ("focus:", "object:state-changed:focused", "object:state-changed:selected",
                 "object:text-changed:insert", "object:announcement"):
        pyatspi.Registry.registerEventListener(report, kind)
    print("ready", flush=True)
    pyatspi.Registry.start()


def controls(window, role):
    return [child for child in window if child is not None and role_name(child) == role]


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
    if command == "screen-reader":
        screen_reader_on()
        return
    if command == "listen":
        listen()
        return
    if command == "windows":
        for window in application():
            if window is not None:
                print(role_name(window), window.name)
        return
    if command == "about":
        about(arguments[0], arguments[1], int(arguments[2]) if len(arguments) > 2 else 1)
        return
    if command == "help-line":
        helps = [w for w in application() if w is not None and w.name == "HELP"]
        if not helps:
            sys.exit("no help window")
        memo = next(a for a in descendants(helps[-1]) if role_name(a) == "text")
        text = memo.queryText()
        offset = 0
        for _ in range(int(arguments[0]) - 1):
            # Past the line's end, and the line break that may stand there.
            end = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)[2]
            offset = end + 1 if text.getText(end, end + 1) == "\n" else end
        print(text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)[0].rstrip("\n"))
        return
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
    elif command == "runs":
        text = field(window, arguments[0]).queryText()
        length, offset, runs = text.characterCount, 0, []
        while offset < length:
            _, start, end = text.getAttributeRun(offset, True)
            runs.append(f"{start}-{end}")
            if not start <= offset < end:
                break
            offset = end
        print(" ".join(runs), "of", length)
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

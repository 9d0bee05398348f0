# SPDX-FileCopyrightText: 2026 Brenvik Software
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the window of Lexfold through the accessibility bus, as a screen reader does.

Usage: read-tree.py dump | check EXPECTED_LISTING TYPED_LISTING

dump prints the accessible tree, one object a line. check asserts what a screen reader needs:
the names of the fields, the listing's text in the output area, and, after a value is typed into
File Prefix, the rebuilt listing's text. The expected listings are files of the listing's bytes.
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 20.0

# Events from the output area, as (type, detail1, detail2, any_data).
HEARD = []


def hear(event):
    try:
        if event.source is not None and event.source.name == "Directory listing":
            HEARD.append((event.type, event.detail1, event.detail2, event.any_data))
    except Exception:  # the source went while the event travelled
        pass


def pause(seconds):
    """Waits while the bus's events come in."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(what, find, timeout=TIMEOUT, failures=None):
    """Calls find until it returns something other than None. After timeout seconds it ends the
    run, or, given a list of failures, adds one to it and returns None."""
    deadline = time.monotonic() + timeout
    last_error = None
    while time.monotonic() < deadline:
        try:
            found = find()
            if found is not None:
                return found
        except Exception as error:  # the bus answers late or an object goes while it is read
            last_error = error
        pause(0.2)
    failure = f"no {what} after {timeout:.0f} s" + (f" ({last_error})" if last_error else "")
    if failures is None:
        sys.exit("read-tree: " + failure)
    failures.append(failure)
    return None


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name.lower() == "lexfold":
            for window in app:
                if window is not None and window.name.startswith("Lexfold"):
                    return window
    return None


def text_of(obj):
    try:
        text = obj.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, text.characterCount)


def walk(obj, depth=0):
    yield obj, depth
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def shorten(text, width=60):
    text = text.replace("\r", "\\r").replace("\n", "\\n")
    return text if len(text) <= width else text[:width] + "..."


def showing(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)


def dump(window):
    for obj, depth in walk(window):
        if not showing(obj):
            continue
        line = "  " * depth + obj.getRoleName()
        if obj.name:
            line += f' "{obj.name}"'
        if obj.description:
            line += f" ({shorten(obj.description, 40)})"
        text = text_of(obj)
        if text:
            line += f" text: {shorten(text)}"
        print(line)


def named(window, role, name):
    for obj, _ in walk(window):
        if obj.getRole() == role and obj.name == name:
            return obj
    return None


def listing_of(path):
    """The listing as the output area reads it: every line break, LF or CR LF, as one LF."""
    with open(path, "rb") as f:
        return f.read().decode("utf-8", errors="replace").replace("\r\n", "\n")


def check(window, expected_path, typed_path):
    failures = []
    fields = {
        "Dir Prefix": "This text will be inserted before the directory name",
        "Dir Postfix": "This text will be inserted after the directory name",
        "File Prefix": "This text will be inserted before the filename",
        "File Postfix": "This text will be inserted after the filename",
        "Filter": "To filter the files, enter the spcific charters and wildcards seperated "
                  "with semicolons (;)",
    }
    for name, description in fields.items():
        field = named(window, pyatspi.ROLE_TEXT, name)
        if field is None:
            failures.append(f'no text field named "{name}"')
        elif field.description != description:
            failures.append(f'"{name}" describes itself as "{field.description}"')
    # A combo box reads its chosen item as its name, as AT-SPI has it; the hint tells what it is.
    drives = [obj for obj, _ in walk(window) if obj.getRole() == pyatspi.ROLE_COMBO_BOX]
    if not any(d.description == "Select drive" and d.name == "/" for d in drives):
        failures.append('no combo box "/" described as "Select drive"')
    if named(window, pyatspi.ROLE_LIST, "Directory") is None:
        failures.append('no list named "Directory"')

    def output():
        obj = named(window, pyatspi.ROLE_TEXT, "Directory listing")
        return obj if obj is not None and text_of(obj) == listing_of(expected_path) else None

    listing = wait_for("output area showing the start-up listing", output, failures=failures)
    if listing is not None:
        # Line by line, as a screen reader goes down it with the arrow keys.
        text = listing.queryText()
        lines, offset = [], 0
        while offset < text.characterCount:
            line, start, end = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
            if end <= offset:
                failures.append(f"the line at {offset} ends at {end}")
                break
            lines.append(line)
            offset = end
        if "".join(lines) != listing_of(expected_path) or len(lines) < 3:
            failures.append(f"the output area reads line by line as {lines!r}")
        word = text.getTextAtOffset(1, pyatspi.TEXT_BOUNDARY_WORD_START)[0]
        print(f"read-tree: the output area reads {text.characterCount} characters in "
              f"{len(lines)} lines, the first word {word!r}, the caret at {text.caretOffset}")

    pyatspi.Registry.registerEventListener(hear, "object:text-changed",
                                           "object:text-caret-moved",
                                           "object:text-selection-changed")
    prefix = named(window, pyatspi.ROLE_TEXT, "File Prefix")
    if prefix is not None and listing is not None:
        prefix.queryEditableText().insertText(0, "- ", 2)
        typed = listing_of(typed_path)
        if wait_for("rebuilt listing after typing into File Prefix",
                    lambda: True if text_of(listing) == typed else None, failures=failures):
            print("read-tree: after typing into File Prefix the output area reads the new listing")
        if wait_for("event telling of the new listing",
                    lambda: True if ("object:text-changed:insert", 0, len(typed), typed) in HEARD
                    else None, failures=failures):
            print("read-tree: the output area told of the new listing: "
                  + ", ".join(sorted({h[0] for h in HEARD})))

        # Select All in the output area, by the keyboard, as a user would.
        listing.queryComponent().grabFocus()
        subprocess.run(["xdotool", "search", "--name", "^Lexfold - ", "windowfocus", "--sync",
                        "key", "ctrl+a"], check=False, timeout=10)

        def selected():
            return True if (text.getNSelections() == 1 and
                            text.getSelection(0) == (0, text.characterCount)) else None
        if wait_for("selection of the whole listing", selected, failures=failures):
            told = wait_for("event telling of the selection",
                            lambda: True if any(h[0] == "object:text-selection-changed"
                                                for h in HEARD) else None, failures=failures)
            if told:
                print("read-tree: Ctrl+A selects the whole listing, and the output area says so")

    if failures:
        sys.exit("read-tree: " + "; ".join(failures))


def main():
    window = wait_for("Lexfold window on the accessibility bus", application)
    if sys.argv[1] == "dump":
        # The listing is built at start-up; give the bus a moment to have it.
        time.sleep(1)
        dump(window)
    else:
        check(window, sys.argv[2], sys.argv[3])


if __name__ == "__main__":
    main()

# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later

"""Plays ミルトカ's quiz with the keyboard while Orca runs, and reads what Orca said from its
debug output: the question posed; the quiz button's new caption while it has the focus, then
the message of the same moment, which the caption would otherwise cut short (the mark of a right
and of a wrong answer, after the tenth the mark with the final score); a box's whole value
on the focus and after ↑; and the time once the long hand, turned by the pointer, is let go.
Ctrl+← and Ctrl+→ in a box must leave the program answering. Every question is 1:00.
Orca writes its debug output in blocks: what it said is read, in order, once it has ended.
Usage: orca_session.py ORCA_DEBUG_LOG ORCA_PID"""

import os
import re
import signal
import subprocess
import sys
import time

import pyatspi

from atspi_reach import find_application, walk
from orca_drag import turn_long_hand

log_path = sys.argv[1]
orca_pid = int(sys.argv[2])
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def spoken():
    with open(log_path, encoding="utf-8", errors="replace") as log:
        return re.findall(r"SPEECH OUTPUT: '([^']*)'", log.read())


def said_in_order(said, expected):
    """The first pattern that what was said does not hold after the ones before it, or None."""
    position = 0
    for pattern in expected:
        while position < len(said) and not re.search(pattern, said[position]):
            position += 1
        if position == len(said):
            return pattern
        position += 1
    return None


def stop_orca():
    os.kill(orca_pid, signal.SIGTERM)
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        try:
            os.kill(orca_pid, 0)
        except ProcessLookupError:
            return
        time.sleep(0.2)


def key(*names):
    for name in names:
        subprocess.run(["xdotool", "key", "--delay", "150", name], check=True)
        time.sleep(0.3)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "150", text], check=True)
    time.sleep(0.3)


def named(app, name, role):
    found = [n for n in walk(app) if n.name == name and n.getRole() == role]
    return found[0] if found else None


def focus(node):
    node.queryComponent().grabFocus()
    time.sleep(0.5)


def press(node):
    node.queryAction().doAction(0)
    time.sleep(0.5)


def answering(app):
    """Whether the program still answers a query in good time."""
    started = time.monotonic()
    try:
        app.childCount
    except Exception:
        return False
    return time.monotonic() - started < 2.0


def main():
    app = find_application("ミルトカ", 15.0)
    if app is None:
        print("FAIL: no application named ミルトカ on the accessibility bus")
        return 1
    # No window manager runs: the window is given the keyboard directly.
    subprocess.run(["xdotool", "search", "--name", "ミルトカ", "windowfocus", "--sync"])
    time.sleep(2)

    # The long hand turned by the pointer: the new time is said once it is let go.
    turned = turn_long_hand(app, 10)

    # A time box: its whole value on the focus and after ↑; Ctrl+→ and Ctrl+← are harmless.
    press(named(app, "デジタル時計", pyatspi.ROLE_CHECK_BOX))
    hour = named(app, "じ", pyatspi.ROLE_TEXT)
    value = hour.queryText().getText(0, -1)
    focus(hour)
    key("Up")
    stepped = hour.queryText().getText(0, -1)
    key("End", "ctrl+Right", "ctrl+Left", "Home", "ctrl+Right", "End")
    check(answering(app), "the program answers after Ctrl+→ and Ctrl+← in a box")

    # A command that opens a modal dialog answers at once; the dialog opens after.
    started = time.monotonic()
    named(app, "がめん色へんこう", pyatspi.ROLE_MENU_ITEM).queryAction().doAction(0)
    took = time.monotonic() - started
    check(took < 1.0, "the colour command answers at once: %.1f s" % took)
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline and app.childCount < 2:
        time.sleep(0.2)
    check(app.childCount == 2, "the colour dialog opens beside the window")
    cancel = next((n for n in walk(app[1]) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                   and n.name == "キャンセル"), None) if app.childCount == 2 else None
    if cancel:
        press(cancel)
    check(app.childCount == 1 and answering(app), "the colour dialog closes with キャンセル")
    # Nor does anything give the keyboard back to the window.
    subprocess.run(["xdotool", "search", "--name", "ミルトカ", "windowfocus", "--sync"])

    # The quiz, without the run of the hands: one right answer, one wrong with its
    # walk-through, eight right.
    named(app, "アニメーションひょうじ", pyatspi.ROLE_MENU_ITEM).queryAction().doAction(0)
    press(named(app, "もんだい モード", pyatspi.ROLE_RADIO_BUTTON))
    button = named(app, "はじめる", pyatspi.ROLE_PUSH_BUTTON)
    focus(button)
    key("space")

    def answer(hour_text):
        # The focus is in the answer's hour box, its text selected.
        type_text(hour_text)
        key("Tab")
        type_text("00")
        focus(button)
        key("space")
        time.sleep(0.5)

    answer("1")
    key("space")  # つぎ
    answer("2")
    key("space")  # せつめい: the walk-through, then つぎ
    time.sleep(12)
    for _ in range(3, 11):
        focus(button)
        key("space")  # つぎ
        answer("1")
    check(button.name == "おわり", "the quiz button says おわり after the tenth answer: %r"
          % button.name)

    stop_orca()
    said = spoken()
    missing = said_in_order(said, [
        r"^じ text", r"^%s\.?$" % value,  # the whole value on the focus
        r"^%s\.?$" % stepped,  # and after ↑
        r"いまなんじ？", r"^つぎ", r"○せいかい", r"いまなんじ？",
        r"^せつめい", r"×まちがい", r"^つぎ",
        r"^おわり", r"○せいかい.*90てんです。",
    ])
    check(missing is None, "Orca says %r in its turn: %r" % (missing, said))
    check(said_in_order(said, [r"^%s\.?$" % turned]) is None,
          "Orca says %r once the long hand is let go: %r" % (turned, said))
    check(stepped != value, "↑ changed the hour box: %s" % stepped)

    if failures:
        print("%d failures" % len(failures))
        return 1
    print("Orca test passed")
    return 0


sys.exit(main())

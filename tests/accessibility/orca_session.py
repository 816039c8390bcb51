# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later

"""Plays ミルトカ's quiz with the keyboard while Orca runs, the hands' run on as by default, and
reads what Orca said from its debug output: the mode and the time at start; the time after ▲
and すすむ pressed from the keyboard; a box's whole value on the focus and after ↑, and in clock
mode not again while it stays; the question with where the hands point, once they have arrived;
the quiz button's new caption, then the message of the same moment (the mark of a right and of
a wrong answer, the walk-through's steps, after the tenth the mark with the final score); the
end of the quiz, with the focus on a control; and the time once the long hand, turned by the
pointer in practice mode, is let go. Ctrl+← and Ctrl+→ in a box and in the colour dialog's spin
box must leave the program answering. Every question is 1:00.
Orca writes its debug output in blocks: what it said is read, in order, once it has ended; keys
whose names Orca echoes mark where a stretch of time began and ended.
Usage: orca_session.py ORCA_DEBUG_LOG ORCA_OUTPUT ORCA_PID"""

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
output_path = sys.argv[2]
orca_pid = int(sys.argv[3])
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


def running(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    return True


def last_lines(path, count):
    try:
        with open(path, encoding="utf-8", errors="replace") as text:
            return "".join(text.readlines()[-count:])
    except OSError as error:
        return str(error)


def stop_orca():
    """Stops Orca; one that has ended before is a failure, told with what it last wrote."""
    if not running(orca_pid):
        check(False, "Orca ended before the end of the test; its last output and log lines:\n%s%s"
              % (last_lines(output_path, 5), last_lines(log_path, 20)))
        return
    os.kill(orca_pid, signal.SIGTERM)
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline and running(orca_pid):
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


def wait_for(condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and not condition():
        time.sleep(0.2)
    return condition()


def between(said, first, last):
    """What was said after the first echo of the key FIRST and before that of LAST (Orca 43
    echoes a key's name with a space after it, Orca 48 without)."""
    echoes = [text.strip() for text in said]
    try:
        start = echoes.index(first)
        return said[start + 1:echoes.index(last, start + 1)]
    except ValueError:
        return None


def main():
    app = find_application("ミルトカ", 15.0)
    if app is None:
        print("FAIL: no application named ミルトカ on the accessibility bus")
        return 1
    # No window manager runs: the window is given the keyboard directly.
    subprocess.run(["xdotool", "search", "--name", "ミルトカ", "windowfocus", "--sync"])
    time.sleep(3)  # the mode and the time are told once Orca has read the window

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

    # ▲ and すすむ from the keyboard tell the time they have set; the focus stays on them.
    focus(named(app, "じを ふやす", pyatspi.ROLE_PUSH_BUTTON))
    key("space")
    time.sleep(0.5)
    focus(named(app, "すすむ", pyatspi.ROLE_PUSH_BUTTON))
    key("space")
    time.sleep(0.5)
    face = named(app, "とけい", pyatspi.ROLE_IMAGE)
    stepped_time = face.description if face else None

    # Clock mode, the focus in the hour box, 5 s without a key.
    press(named(app, "とけい モード", pyatspi.ROLE_RADIO_BUTTON))
    focus(hour)
    clock_hour = hour.queryText().getText(0, -1)
    key("F2")
    time.sleep(5)
    key("F3")
    press(named(app, "れんしゅう モード", pyatspi.ROLE_RADIO_BUTTON))

    # The colour dialog: Ctrl+→ at the end of a spin box's number.
    named(app, "がめん色へんこう", pyatspi.ROLE_MENU_ITEM).queryAction().doAction(0)
    check(wait_for(lambda: app.childCount == 2, 5), "the colour dialog opens beside the window")
    if app.childCount == 2:
        spin = next((n for n in walk(app[1]) if n.getRole() == pyatspi.ROLE_SPIN_BUTTON), None)
        if spin:
            focus(spin)
            key("Home", "Right", "Left", "ctrl+Right", "End", "ctrl+Right", "ctrl+Left")
        check(spin is not None and answering(app),
              "the program answers after Ctrl+→ in the colour dialog's spin box")
        cancel = next((n for n in walk(app[1]) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                       and n.name == "キャンセル"), None)
        if cancel:
            press(cancel)
    check(wait_for(lambda: app.childCount == 1, 5) and answering(app),
          "the colour dialog closes with キャンセル")
    # Nor does anything give the keyboard back to the window.
    subprocess.run(["xdotool", "search", "--name", "ミルトカ", "windowfocus", "--sync"])

    # The quiz, with the run of the hands: one right answer, one wrong with its walk-through,
    # eight right.
    press(named(app, "もんだい モード", pyatspi.ROLE_RADIO_BUTTON))
    button = named(app, "はじめる", pyatspi.ROLE_PUSH_BUTTON)

    def pose():
        focus(button)
        key("space")
        # The hands make a full turn to 1:00: the button waits, disabled, until they arrive.
        wait_for(lambda: button.getState().contains(pyatspi.STATE_SENSITIVE), 20)
        time.sleep(1)

    def answer(hour_text):
        # The focus is in the answer's hour box, its text selected.
        type_text(hour_text)
        key("Tab")
        type_text("00")
        focus(button)
        key("space")
        time.sleep(1)

    pose()
    answer("1")
    pose()  # つぎ
    answer("2")
    key("space")  # せつめい: the walk-through, then つぎ
    time.sleep(12)
    for _ in range(3, 11):
        pose()  # つぎ
        answer("1")
    check(button.name == "おわり", "the quiz button says おわり after the tenth answer: %r"
          % button.name)
    key("space")  # おわり
    time.sleep(2)
    practice = named(app, "れんしゅう モード", pyatspi.ROLE_RADIO_BUTTON)
    check(practice is not None and practice.getState().contains(pyatspi.STATE_FOCUSED),
          "the focus is on れんしゅう モード after おわり")

    stop_orca()
    said = spoken()
    question = r"いまなんじ？\u3000みじかい はりは 1、ながい はりは 12"
    missing = said_in_order(said, [
        r"^れんしゅう モード\u3000とけいは \d+じ \d+ふん",  # at start
        r"^じ text", r"^%s\.?$" % value,  # the whole value on the focus
        r"^%s\.?$" % stepped,  # and after ↑
        r"^じを ふやす", r"^\d+じ \d+ふん",  # ▲: the time
        r"^すすむ", r"^%s\.?$" % re.escape(stepped_time or "?"),  # すすむ: the time
        question, r"^つぎ", r"^まる せいかい", question,
        r"^せつめい", r"^ばつ まちがい",
        r"^みじかい はりを ちゅうもく してください。みじかい はりは 1",
        r"^ながい はりを ちゅうもく してください。ながい はりは 12", r"^つぎ",
        r"1じ 0ふん",
        question, r"^おわり", r"^まる せいかい\u300090てんです。",
        r"^もんだいは おわり。れんしゅう モード",
    ])
    check(missing is None, "Orca says %r in its turn: %r" % (missing, said))
    check(said_in_order(said, [r"^%s\.?$" % turned]) is None,
          "Orca says %r once the long hand is let go: %r" % (turned, said))
    check(stepped != value, "↑ changed the hour box: %s" % stepped)
    questions = [s for s in said if re.search(question, s)]
    check(len(questions) == 10, "the question is said for each of the ten questions: %d"
          % len(questions))
    quiet = between(said, "F2", "F3")
    check(quiet is not None and len([s for s in quiet if s.strip(". ") == clock_hour]) <= 1,
          "in clock mode the hour box is said at most once while it stays: %r" % quiet)

    if failures:
        print("%d failures" % len(failures))
        return 1
    print("Orca test passed")
    return 0


sys.exit(main())

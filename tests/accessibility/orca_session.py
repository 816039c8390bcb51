"""Plays ミルトカ's quiz with the keyboard while Orca runs, and reads what Orca said from its
debug output: the question posed, a right and a wrong answer, the final score, the quiz
button's new caption while it has the focus, and a box's whole value on the focus and after ↑.
Ctrl+← and Ctrl+→ in a box must leave the program answering. Every question is 1:00.
Usage: orca_session.py ORCA_DEBUG_LOG PROGRAM_PID"""

import re
import subprocess
import sys
import time

import pyatspi

log_path = sys.argv[1]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def spoken():
    with open(log_path, encoding="utf-8", errors="replace") as log:
        return re.findall(r"SPEECH OUTPUT: '([^']*)'", log.read())


class Listening:
    """What Orca says from now on."""

    def __init__(self):
        self.start = len(spoken())

    def said(self):
        return spoken()[self.start:]

    def wait_for(self, pattern, timeout=5.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if any(re.search(pattern, text) for text in self.said()):
                return True
            time.sleep(0.1)
        return False


def key(*names):
    for name in names:
        subprocess.run(["xdotool", "key", "--delay", "150", name], check=True)
        time.sleep(0.3)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "150", text], check=True)
    time.sleep(0.3)


def find_application(name, timeout=15.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name and app.childCount > 0:
                return app
        time.sleep(0.2)
    return None


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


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
    app = find_application("ミルトカ")
    if app is None:
        print("FAIL: no application named ミルトカ on the accessibility bus")
        return 1
    window = app[0]
    listening = Listening()
    # No window manager runs: the window is given the keyboard directly.
    subprocess.run(["xdotool", "search", "--name", "ミルトカ", "windowfocus", "--sync"])
    check(listening.wait_for(r"ミルトカ"), "the window is spoken: %r" % listening.said())

    # A time box: its whole value on the focus and after ↑; Ctrl+→ and Ctrl+← are harmless.
    press(named(app, "デジタル時計", pyatspi.ROLE_CHECK_BOX))
    hour = named(app, "じ", pyatspi.ROLE_TEXT)
    value = hour.queryText().getText(0, -1)
    listening = Listening()
    focus(hour)
    check(listening.wait_for(r"^%s$|\b%s\b" % (value, value)),
          "the hour box's whole value %s on the focus: %r" % (value, listening.said()))
    listening = Listening()
    key("Up")
    after = hour.queryText().getText(0, -1)
    check(after != value and listening.wait_for(r"\b%s\b" % str(int(after))),
          "↑ speaks the new value %s: %r" % (after, listening.said()))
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
    key("Escape")
    time.sleep(0.5)
    check(app.childCount == 1 and answering(app), "the colour dialog closes with Escape")

    # The quiz, without the run of the hands.
    named(app, "アニメーションひょうじ", pyatspi.ROLE_MENU_ITEM).queryAction().doAction(0)
    press(named(app, "もんだい モード", pyatspi.ROLE_RADIO_BUTTON))
    listening = Listening()
    press(named(app, "はじめる", pyatspi.ROLE_PUSH_BUTTON))
    check(listening.wait_for(r"いまなんじ？"), "いまなんじ？ is spoken: %r" % listening.said())

    def answer(hour_text, caption_after):
        # The focus is in the answer's hour box, its text selected.
        type_text(hour_text)
        key("Tab")
        type_text("00")
        listening = Listening()
        button = named(app, "かいとう", pyatspi.ROLE_PUSH_BUTTON)
        focus(button)
        key("space")
        return listening, button

    listening, _ = answer("1", "つぎ")
    check(listening.wait_for(r"○せいかい"), "○せいかい is spoken: %r" % listening.said())
    check(listening.wait_for(r"^つぎ"), "the button's new caption つぎ is spoken: %r"
          % listening.said())
    listening = Listening()
    key("space")  # つぎ
    check(listening.wait_for(r"いまなんじ？"), "the next question is spoken: %r" % listening.said())

    listening, button = answer("2", "せつめい")
    check(listening.wait_for(r"×まちがい"), "×まちがい is spoken: %r" % listening.said())
    check(listening.wait_for(r"^せつめい"), "the button's new caption せつめい is spoken: %r"
          % listening.said())
    key("space")  # せつめい: the walk-through
    time.sleep(8)
    for question in range(3, 11):
        button = next((n for n in walk(app) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                       and n.name in ("つぎ", "おわり")), None)
        if button is None:
            check(False, "question %d: no つぎ button" % question)
            break
        focus(button)
        key("space")
        time.sleep(0.5)
        listening, _ = answer("1", "つぎ")
        listening.wait_for(r"○せいかい")
    listening = Listening()
    button = next((n for n in walk(app) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                   and n.name == "おわり"), None)
    check(button is not None, "the quiz button says おわり after the tenth answer")
    check(any("てんです" in text for text in spoken()),
          "the final score is spoken: %r" % spoken()[-12:])

    if failures:
        print("%d failures" % len(failures))
        return 1
    print("Orca test passed")
    return 0


sys.exit(main())

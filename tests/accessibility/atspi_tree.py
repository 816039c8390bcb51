# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later

"""Reads ミルトカ's window through AT-SPI as a screen reader would, and drives it through the
actions the tree offers: names, roles and what is showing, in practice and quiz mode, and the
announcements of the quiz's message."""

import sys
import time

import pyatspi
from gi.repository import GLib

from atspi_reach import find_application, walk

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def in_view(node):
    """Showing and visible, as a screen reader's flat review asks."""
    state = node.getState()
    return state.contains(pyatspi.STATE_SHOWING) and state.contains(pyatspi.STATE_VISIBLE)


BOUNDARIES = (pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START,
              pyatspi.TEXT_BOUNDARY_WORD_END, pyatspi.TEXT_BOUNDARY_SENTENCE_START,
              pyatspi.TEXT_BOUNDARY_SENTENCE_END, pyatspi.TEXT_BOUNDARY_LINE_START,
              pyatspi.TEXT_BOUNDARY_LINE_END)


def ask_everything(box):
    """Every text, value and action query of a box, at every offset and just outside the text,
    and a bounded range: each must answer, and all of them in good time (a hung program answers
    none)."""
    started = time.monotonic()
    try:
        text = box.queryText()
        length = text.characterCount
        for offset in range(-1, length + 2):
            for boundary in BOUNDARIES:
                text.getTextAtOffset(offset, boundary)
                text.getTextBeforeOffset(offset, boundary)
                text.getTextAfterOffset(offset, boundary)
            text.getCharacterExtents(offset, pyatspi.DESKTOP_COORDS)
            text.getAttributes(offset)
        text.getBoundedRanges(0, 0, 2000, 2000, pyatspi.DESKTOP_COORDS,
                              pyatspi.TEXT_CLIP_NONE, pyatspi.TEXT_CLIP_NONE)
        whole = text.getText(0, -1)
        text.caretOffset
        text.getNSelections()
        value = box.queryValue()
        numbers = (value.minimumValue, value.currentValue, value.maximumValue)
        box.queryAction().nActions
    except Exception as error:
        check(False, "%s answers every query: %s" % (box.name, error))
        return
    took = time.monotonic() - started
    check(took < 10, "%s answers every query in good time: %.1f s" % (box.name, took))
    check(numbers[0] <= numbers[1] <= numbers[2] and int(whole) == numbers[1],
          "%s tells its value %r with its limits: %r" % (box.name, whole, numbers))
    word = text.getTextAtOffset(length, pyatspi.TEXT_BOUNDARY_WORD_START)
    check(word[0] == whole, "%s: the word at its end is its value: %r" % (box.name, word))
    # A value beyond the limits it tells is brought within them.
    for outside in (numbers[2] + 1, numbers[0] - 1, 1e9):
        value.currentValue = outside
        now = value.currentValue
        check(numbers[0] <= now <= numbers[2],
              "%s keeps a value of %r within its limits: %r" % (box.name, outside, now))
    value.currentValue = numbers[1]


def check_names(app, where):
    """No empty name on anything shown, and no name twice."""
    names = [n.name for n in nodes(app) if in_view(n) and n.getRole() != pyatspi.ROLE_APPLICATION]
    check("" not in names, "%s: every shown object has a name: %r" % (where, names))
    twice = sorted({name for name in names if names.count(name) > 1})
    check(not twice, "%s: no name twice: %r" % (where, twice))


def nodes(app):
    return list(walk(app))


def named(app, name, role=None):
    return [n for n in nodes(app) if n.name == name and (role is None or n.getRole() == role)]


def press(node):
    action = node.queryAction()
    action.doAction(0)


def run_main_loop(seconds):
    loop = GLib.MainLoop()
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()


def main():
    app = find_application("ミルトカ", 10.0)
    if app is None:
        print("FAIL: no application named ミルトカ on the accessibility bus")
        return 1

    # Practice mode, the readout covered by the title panel.
    faces = named(app, "とけい", pyatspi.ROLE_IMAGE)
    check(len(faces) == 1, "one picture named とけい: %d" % len(faces))
    face = faces[0] if faces else None
    if face:
        check("じ" in face.description and "ふん" in face.description,
              "the face tells its time: %r" % face.description)
    for name in ("じ", "ふん", "こたえの じ", "こたえの ふん", "じを ふやす", "ふんを へらす"):
        check(not any(showing(n) for n in named(app, name)),
              "%s is covered and not showing" % name)
    check(not any(n.getRole() == pyatspi.ROLE_TEXT and n.name in ("", "Text3") and showing(n)
                  for n in nodes(app)),
          "no unnamed or off-window text box is showing")
    check(not any(n.name in ("▲", "▼") for n in nodes(app)), "no spinner is named ▲ or ▼")

    # The digital clock shown: the time boxes and their spinners can be read.
    press(named(app, "デジタル時計", pyatspi.ROLE_CHECK_BOX)[0])
    time.sleep(0.3)
    for name in ("じ", "ふん", "じを ふやす", "じを へらす", "ふんを ふやす", "ふんを へらす"):
        check(any(in_view(n) for n in named(app, name)), "%s is showing" % name)
    for name in ("じ", "ふん"):
        ask_everything(named(app, name, pyatspi.ROLE_TEXT)[0])
    check_names(app, "practice")

    # Quiz mode: the answer boxes instead, and the message announced as it changes.
    announced = []

    def heard(event):
        if event.source.getRole() == pyatspi.ROLE_STATUS_BAR:
            announced.append(event.source.name)

    pyatspi.Registry.registerEventListener(heard, "object:property-change:accessible-name")
    press(named(app, "もんだい モード", pyatspi.ROLE_RADIO_BUTTON)[0])
    run_main_loop(0.5)
    status = [n for n in nodes(app) if n.getRole() == pyatspi.ROLE_STATUS_BAR]
    check(len(status) == 1 and status[0].name == "もんだい" and in_view(status[0]),
          "the message is a status showing もんだい: %r" % [s.name for s in status])
    for name in ("こたえの じ", "こたえの ふん", "こたえの じを ふやす", "こたえの ふんを へらす"):
        check(any(in_view(n) for n in named(app, name)), "%s is showing" % name)
    for name in ("こたえの じ", "こたえの ふん"):
        ask_everything(named(app, name, pyatspi.ROLE_TEXT)[0])
    for name in ("せいかいすう", "とくてん", "はじめる", "1もん まだ"):
        check(any(in_view(n) for n in named(app, name)), "%s is in view in quiz mode" % name)
    check_names(app, "quiz")
    for name in ("じ", "ふん", "じを ふやす", "すすむ", "よむ"):
        check(not any(showing(n) for n in named(app, name)),
              "%s is covered in quiz mode" % name)

    press(named(app, "はじめる", pyatspi.ROLE_PUSH_BUTTON)[0])
    run_main_loop(6.0)  # the hands run to the question, up to 720 steps of 5 ms
    check("いまなんじ？" in announced, "いまなんじ？ announced: %r" % announced)
    faces = named(app, "とけい", pyatspi.ROLE_IMAGE)
    check(faces and faces[0].description.startswith("みじかい はりは ") and
          "ふん" not in faces[0].description,
          "the face tells where its hands point, not the time: %r"
          % (faces and faces[0].description))
    slots = [n.name for n in nodes(app) if n.name.endswith("もん まだ")]
    check(len(slots) == 10, "ten answer slots still まだ: %d" % len(slots))
    check(named(app, "せいかいの かず 0"), "the right tally says what it counts")

    pyatspi.Registry.deregisterEventListener(heard, "object:property-change:accessible-name")

    # Back in practice mode the message and the score are out of view again.
    press(named(app, "れんしゅう モード", pyatspi.ROLE_RADIO_BUTTON)[0])
    run_main_loop(0.5)
    status = [n for n in nodes(app) if n.getRole() == pyatspi.ROLE_STATUS_BAR]
    check(status and not showing(status[0]) and not in_view(status[0]),
          "the message is out of view in practice mode")
    check(not any(in_view(n) for n in named(app, "せいかいすう")),
          "the score is out of view in practice mode")
    if failures:
        print("%d failures" % len(failures))
        return 1
    print("accessibility test passed")
    return 0


sys.exit(main())

"""Reads ミルトカ's window through AT-SPI as a screen reader would, and drives it through the
actions the tree offers: names, roles and what is showing, in practice and quiz mode, and the
announcements of the quiz's message."""

import sys
import time

import pyatspi
from gi.repository import GLib

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def find_application(name, timeout=10.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name and app.childCount > 0:
                return app
        time.sleep(0.2)
    return None


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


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
    app = find_application("ミルトカ")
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
        check(any(showing(n) for n in named(app, name)), "%s is showing" % name)

    # Quiz mode: the answer boxes instead, and the message announced as it changes.
    announced = []

    def heard(event):
        if event.source.getRole() == pyatspi.ROLE_STATUS_BAR:
            announced.append(event.source.name)

    pyatspi.Registry.registerEventListener(heard, "object:property-change:accessible-name")
    press(named(app, "もんだい モード", pyatspi.ROLE_RADIO_BUTTON)[0])
    run_main_loop(0.5)
    status = [n for n in nodes(app) if n.getRole() == pyatspi.ROLE_STATUS_BAR]
    check(len(status) == 1 and status[0].name == "もんだい" and showing(status[0]),
          "the message is a status showing もんだい: %r" % [s.name for s in status])
    for name in ("こたえの じ", "こたえの ふん", "こたえの じを ふやす", "こたえの ふんを へらす"):
        check(any(showing(n) for n in named(app, name)), "%s is showing" % name)
    for name in ("じ", "ふん", "じを ふやす", "すすむ", "よむ"):
        check(not any(showing(n) for n in named(app, name)),
              "%s is covered in quiz mode" % name)

    press(named(app, "はじめる", pyatspi.ROLE_PUSH_BUTTON)[0])
    run_main_loop(6.0)  # the hands run to the question, up to 720 steps of 5 ms
    check("いまなんじ？" in announced, "いまなんじ？ announced: %r" % announced)
    faces = named(app, "とけい", pyatspi.ROLE_IMAGE)
    check(faces and faces[0].description == "",
          "the face keeps the question to itself: %r" % (faces and faces[0].description))
    slots = [n.name for n in nodes(app) if n.name.endswith("もん まだ")]
    check(len(slots) == 10, "ten answer slots still まだ: %d" % len(slots))
    check(named(app, "せいかいの かず 0"), "the right tally says what it counts")

    pyatspi.Registry.deregisterEventListener(heard, "object:property-change:accessible-name")
    if failures:
        print("%d failures" % len(failures))
        return 1
    print("accessibility test passed")
    return 0


sys.exit(main())

#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
"""With the colour dialog or the version window open, clicks, taps and keys anywhere on the page
(the clock face behind the dialog, the main window's buttons and menu bar, the page around the
window, the dialog itself) leave nothing on the console and the program answering: the dialog
then confirms a colour, cancels and closes, and (in chromium) its title bar moves it by mouse and
by finger, and a tap on its close box closes it; the version window closes; よむ speaks. In one
browser engine: chromium (DevTools), firefox (WebDriver BiDi) or webkit (WebKitGTK's
WebDriver).

Usage: dialogs_test.py URL chromium|firefox|webkit
"""
import subprocess
import sys
import tempfile
import time

url, engine = sys.argv[1:3]
if engine == "chromium":
    from devtools import Browser
elif engine == "firefox":
    from bidi import Browser
else:
    from webkitdriver import Browser, startup_errors

failures = []
# Places at scale 1, in the main window's own pixels, menu bar included.
window_width = 682
clock_face, read_button, end_button = (40, 250), (631, 238), (631, 355)
display_menu, colour_command = (20, 10), (60, 28)
help_menu, version_command = (128, 7), (160, 48)
# The colour dialog's, opened over the window at scale 1, and the version window's, in the
# middle of the main window, as Qt 6.4 places them; newer Qt, whose window frames are the page's
# own elements, places them a little apart (see placed).
dark_red_swatch, dialog_ok, dialog_cancel, dialog_close = (132, 59), (467, 397), (553, 397), (598, 8)
dialog_inside, dialog_title = (200, 246), (538, 8)
version_title, version_close = (300, 161), (453, 161)


def placed(newer_qt):
    global dark_red_swatch, dialog_ok, dialog_cancel, dialog_close, dialog_inside, dialog_title
    global version_title, version_close
    if not newer_qt:
        return
    dark_red_swatch, dialog_ok, dialog_cancel, dialog_close, dialog_inside, dialog_title = (
        (x - 10, y) for x, y in (dark_red_swatch, dialog_ok, dialog_cancel, dialog_close,
                                 dialog_inside, dialog_title))
    version_title, version_close = ((x, y - 20) for x, y in (version_title, version_close))


def check(condition, message):
    print(("PASS  " if condition else "FAIL  ") + f"{engine}: {message}")
    if not condition:
        failures.append(message)


def at(browser, point):
    left, top, scale = browser.evaluate(
        "(() => { const r = document.getElementById('window').getBoundingClientRect();"
        f" return [r.left, r.top, r.width / {window_width}]; }})()")
    return left + point[0] * scale, top + point[1] * scale


def colour_at(browser, point):
    with tempfile.NamedTemporaryFile(suffix=".png") as shot:
        browser.screenshot(shot.name)
        x, y = (round(v) for v in at(browser, point))
        return subprocess.check_output(
            ["convert", shot.name, "-format", f"%[hex:p{{{x},{y}}}]", "info:"], text=True)[:6]


def press_all(browser, points, keys, settle=0.4):
    """Each point clicked and tapped, then each key pressed; the page must keep answering."""
    for point in points:
        for touch in ((False, True) if browser.touch else (False,)):
            browser.click(*(at(browser, point) if point else (5, 5)), touch=touch)
            time.sleep(settle)
    for key in keys:
        browser.press(key)
        time.sleep(settle)
    return browser.evaluate("1 + 1") == 2


def open_with(browser, menu, command):
    for point in (menu, command):
        browser.click(*at(browser, point))
        time.sleep(0.8)


if engine == "webkit":
    errors = startup_errors(url)
    check(errors == [], f"nothing on the console while the page starts ({errors[:3]})")

# A page larger than the window at scale 1.5, so that there is page around the window.
browser = Browser(width=1024, height=768)
try:
    browser.open(url)
    browser.wait_for("document.getElementById('status').style.display === 'none'", 120)
    time.sleep(1)
    placed(browser.evaluate("typeof qtLoad === 'function'"))
    background = colour_at(browser, (340, 60))

    # The colour dialog: everything outside it and in it, then a colour confirmed.
    open_with(browser, display_menu, colour_command)
    dialog_colour = colour_at(browser, dialog_inside)
    answering = press_all(browser, [clock_face, read_button, end_button, display_menu, None,
                                    clock_face, dialog_inside], ["5", "Tab", "ArrowDown"])
    check(answering and colour_at(browser, dialog_inside) == dialog_colour,
          "with the colour dialog open the page answers and the dialog stays")
    for point in (dark_red_swatch, dialog_ok):
        browser.click(*at(browser, point))
        time.sleep(0.8)
    confirmed = colour_at(browser, (340, 60))
    check(confirmed != background,
          f"after clicks outside it, the colour dialog confirms a colour ({confirmed})")
    # Cancelled, by its button and by its close box, after keys.
    for close, name in ((dialog_cancel, "キャンセル"), (dialog_close, "×")):
        open_with(browser, display_menu, colour_command)
        press_all(browser, [clock_face], ["Tab", "7"])
        browser.click(*at(browser, close))
        time.sleep(0.8)
        check(colour_at(browser, dialog_inside) != dialog_colour,
              f"after clicks and keys the colour dialog closes by {name}")
    # And by Escape.
    open_with(browser, display_menu, colour_command)
    browser.press("Escape")
    time.sleep(0.8)
    check(colour_at(browser, dialog_inside) != dialog_colour, "Escape closes the colour dialog")
    # Its title bar takes it along as far as the mouse or a finger goes, at the page's scale,
    # and a tap closes it by its close box.
    if engine == "chromium":
        offset = (-40, 100)
        moved = [(x + offset[0], y + offset[1]) for x, y in (dialog_title, dialog_close,
                                                             dialog_inside)]
        for touch, way in ((False, "the mouse"), (True, "a finger")):
            open_with(browser, display_menu, colour_command)
            title_colour = colour_at(browser, dialog_title)
            browser.drag(at(browser, dialog_title), at(browser, moved[0]), touch=touch)
            time.sleep(0.8)
            check(colour_at(browser, moved[0]) == title_colour != colour_at(browser, dialog_title),
                  f"{way} moves the colour dialog by its title bar")
            browser.click(*at(browser, moved[1]), touch=touch)
            time.sleep(0.8)
            check(colour_at(browser, moved[2]) != dialog_colour,
                  f"{way} closes the moved colour dialog by ×")

    # The version window, which leaves the main window usable: presses in both, then it closes.
    open_with(browser, help_menu, version_command)
    title_colour = colour_at(browser, version_title)
    answering = press_all(browser, [version_title, clock_face, None], ["Tab", "3"])
    open_with(browser, help_menu, version_command)
    check(answering and colour_at(browser, version_title) == title_colour,
          "with the version window open the page answers, and the window comes back")
    browser.click(*at(browser, version_close))
    time.sleep(0.8)
    check(colour_at(browser, version_title) != title_colour, "the version window closes")
    open_with(browser, help_menu, version_command)
    browser.press("Escape")
    time.sleep(0.8)
    check(colour_at(browser, version_title) != title_colour, "Escape closes the version window")

    before = len(browser.evaluate("miltokaSpeech.heard"))
    browser.click(*at(browser, read_button))
    time.sleep(2)
    check(len(browser.evaluate("miltokaSpeech.heard")) == before + 1, "then よむ speaks")
    check(browser.errors == [], f"nothing on the console ({browser.errors[:3]})")
finally:
    browser.close()

if failures:
    sys.exit(f"{len(failures)} failed")

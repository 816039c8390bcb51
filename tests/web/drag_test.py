#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
"""The hands turned by touch in the browser build, in headless chromium on a tablet's page: a
finger takes the long hand to 12 and the short hand to 3, then turns the long hand once round
and a quarter, which carries the hour; the page neither scrolls nor zooms meanwhile, and a
mouse over a hand shows a grab cursor. Where the
hands stand is read from the page's pixels along rays from the dial's centre.

Usage: drag_test.py URL
"""
import math
import subprocess
import sys
import tempfile
import time

from devtools import Browser

url = sys.argv[1]
failures = []
window_width = 682
# The dial's centre in the window's own pixels, below its menu bar.
centre = (180, 218)
hands = {"long": ((0, 0, 128), 80), "short": ((128, 0, 128), 55)}  # colour, radius to touch at


def check(condition, message):
    print(("PASS  " if condition else "FAIL  ") + message)
    if not condition:
        failures.append(message)


def window_geometry(browser):
    return browser.evaluate(
        "(() => { const r = document.getElementById('window').getBoundingClientRect();"
        f" return [r.left, r.top, r.width / {window_width}]; }})()")


def on_dial(minutes, radius, geometry):
    """A place on the dial (minutes clockwise from 12, pixels from the centre) on the page."""
    left, top, scale = geometry
    angle = math.radians(minutes * 6 - 90)
    return (left + (centre[0] + radius * math.cos(angle)) * scale,
            top + (centre[1] + radius * math.sin(angle)) * scale)


def hand_at(browser, hand, geometry):
    """The place on the dial the hand points at, to a quarter of a minute: the middle of the
    rays, half a minute apart, on which most of the hand's pixels lie."""
    with tempfile.NamedTemporaryFile(suffix=".png") as shot:
        browser.screenshot(shot.name)
        width = int(subprocess.check_output(["identify", "-format", "%w", shot.name]))
        pixels = subprocess.check_output(["convert", shot.name, "-depth", "8", "rgb:-"])
    colour, _ = hands[hand]

    def matches(x, y):
        at = 3 * (int(y) * width + int(x))
        return all(abs(pixels[at + i] - colour[i]) < 40 for i in range(3))

    counts = {m / 2: sum(matches(*on_dial(m / 2, r, geometry)) for r in range(30, 70, 3))
              for m in range(120)}
    most = max(counts.values())
    rays = [math.radians(m * 6) for m, count in counts.items() if count >= most / 2]
    middle = math.degrees(math.atan2(sum(map(math.sin, rays)), sum(map(math.cos, rays)))) / 6
    return round(middle * 4) / 4 % 60


def touch_turn(browser, hand, start, minutes, geometry):
    """A finger on the hand at its place, turned the given minutes (clockwise when positive)."""
    radius = hands[hand][1]
    points = [on_dial(start + minutes * i / abs(minutes * 2), radius, geometry)
              for i in range(int(abs(minutes * 2)) + 1)]
    browser.call("Input.dispatchTouchEvent", type="touchStart",
                 touchPoints=[{"x": points[0][0], "y": points[0][1]}])
    for x, y in points[1:]:
        browser.call("Input.dispatchTouchEvent", type="touchMove", touchPoints=[{"x": x, "y": y}])
    browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    time.sleep(0.5)


def shorter_way(start, end):
    return (end - start + 30) % 60 - 30


def scrolled(browser):
    return browser.evaluate("[scrollX, scrollY, visualViewport.scale]")


browser = Browser(width=1024, height=768)
try:
    browser.open(url)
    browser.wait_for("document.getElementById('status').style.display === 'none'", 90)
    time.sleep(1)
    geometry = window_geometry(browser)
    before = scrolled(browser)

    long_hand = hand_at(browser, "long", geometry)
    touch_turn(browser, "long", long_hand, shorter_way(long_hand, 0) or 60, geometry)
    check(hand_at(browser, "long", geometry) == 0, "a finger takes the long hand to 12")
    short_hand = hand_at(browser, "short", geometry)
    if shorter_way(short_hand, 15):
        touch_turn(browser, "short", short_hand, shorter_way(short_hand, 15), geometry)
    check(hand_at(browser, "short", geometry) == 15 and hand_at(browser, "long", geometry) == 0,
          "a finger takes the short hand to 3, and the long hand stays at 12")

    touch_turn(browser, "long", 0, 75, geometry)
    long_hand, short_hand = hand_at(browser, "long", geometry), hand_at(browser, "short", geometry)
    # At 04:15 the short hand stands a quarter of the way from 4 to 5.
    check(long_hand == 15 and short_hand == 21.25,
          f"once round and a quarter from 03:00 shows 04:15 ({long_hand}, {short_hand})")
    # A mouse over the long hand: the page's pointer shows that it can be taken.
    x, y = on_dial(15, 80, geometry)
    browser.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
    time.sleep(0.3)
    cursors = browser.evaluate("[...document.querySelectorAll('canvas')].map(c => c.style.cursor)")
    check("grab" in cursors, f"over a hand the pointer is a hand ({cursors})")
    check(scrolled(browser) == before == [0, 0, 1],
          f"the page neither scrolls nor zooms ({before}, then {scrolled(browser)})")
    exceptions = [line for line in browser.console if line.startswith("exception:")]
    check(not exceptions, f"the page meets no exception ({exceptions})")
finally:
    browser.close()

if failures:
    sys.exit(f"{len(failures)} failed")
print("drag test passed")

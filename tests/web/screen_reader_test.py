#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser build as a screen reader finds it, read from headless chromium's accessibility
tree: the controls by their Japanese names and roles and nothing of Qt's own layer, the control
with the program's focus as the active descendant of the application element that has the
keyboard, and the program's announcements in a live region; pressed as a
screen reader presses them (a click on their elements), the controls start a quiz, whose
question and mark are heard.

Usage: screen_reader_test.py URL
"""
import sys
import time

from devtools import Browser

url = sys.argv[1]
failures = []
# A place on the clock face, in the main window's own pixels.
clock_face = (40, 250)


def check(condition, message):
    print(("PASS  " if condition else "FAIL  ") + message)
    if not condition:
        failures.append(message)


def tree(browser):
    """The accessibility tree's nodes that are not ignored, by their ids."""
    return {node["nodeId"]: node for node in browser.call("Accessibility.getFullAXTree")["nodes"]
            if not node.get("ignored")}


def value(node, field):
    return node.get(field, {}).get("value")


def controls(browser):
    """The role and name of every named node."""
    return {(value(node, "role"), value(node, "name")) for node in tree(browser).values()
            if value(node, "name")}


def node_named(browser, role, name):
    return next((node for node in tree(browser).values()
                 if value(node, "role") == role and value(node, "name") == name), None)


def heard_within(browser, wanted, seconds):
    """The live region's text once it holds something with one of the wanted words."""
    deadline = time.monotonic() + seconds
    text = None
    while time.monotonic() < deadline:
        text = live_text(browser)
        if text and any(word in text for word in wanted):
            break
        time.sleep(0.2)
    return text


def live_text(browser):
    nodes = tree(browser)
    for node in nodes.values():
        if any(p["name"] == "live" and p["value"]["value"] == "polite"
               for p in node.get("properties", [])):
            return "".join(value(nodes[child], "name") or ""
                           for child in node.get("childIds", []) if child in nodes)
    return None


def keyboard_node(browser):
    """The node with the keyboard, in the page (which itself counts as focused too)."""
    return next((node for node in tree(browser).values()
                 if value(node, "role") != "RootWebArea" and
                 any(p["name"] == "focused" and p["value"]["value"]
                     for p in node.get("properties", []))), None)


def press(browser, role, name):
    """What a screen reader does to press a control: a click on its element."""
    node = node_named(browser, role, name)
    if node is None:
        raise AssertionError(f"no {role} named {name}")
    browser.call("DOM.getDocument")
    element = browser.call("DOM.resolveNode", backendNodeId=node["backendDOMNodeId"])["object"]
    browser.call("Runtime.callFunctionOn", objectId=element["objectId"],
                 functionDeclaration="function () { this.click(); }")


browser = Browser(width=682, height=417)
try:
    browser.open(url)
    browser.wait_for("document.getElementById('status').style.display === 'none'", 90)
    browser.call("Accessibility.enable")
    heard = heard_within(browser, ["れんしゅう モード"], 10)
    check(heard and heard.startswith("れんしゅう モード　とけいは "),
          f"once the window is up the mode and the time are heard ({heard})")
    found = controls(browser)
    wanted = {("application", "ミルトカ"), ("image", "とけい"), ("button", "すすむ"),
              ("button", "よむ"), ("radio", "１ぷんずつ"), ("checkbox", "ヒント"),
              ("radio", "もんだい モード"), ("button", "おわる"), ("menubar", "メニュー"),
              ("menuitem", "ひょうじ")}
    check(wanted <= found, f"the controls have their names and roles (missing {wanted - found})")

    check(not any(value(node, "name") == "Enable Screen Reader" for node in tree(browser).values()),
          "Qt's own layer, which the program does not feed, is not offered")

    # The program's focus is the active descendant of the element with the keyboard, which a
    # reader follows: the canvas, or with newer Qt the one of its elements that has it (a
    # window's canvas after a click, its text input after Tab).
    for keys, act in (("a click", lambda: browser.click(*clock_face)),
                      ("Tab", lambda: browser.press("Tab"))):
        act()
        time.sleep(0.5)
        keyboard = keyboard_node(browser)
        active = [p["value"]["relatedNodes"][0]["backendDOMNodeId"]
                  for p in (keyboard or {}).get("properties", []) if p["name"] == "activedescendant"]
        focused = [(value(node, "role"), value(node, "name")) for node in tree(browser).values()
                   if active and node.get("backendDOMNodeId") == active[0]]
        check(keyboard and (value(keyboard, "role"), value(keyboard, "name")) ==
              ("application", "ミルトカ") and len(focused) == 1 and focused[0][1],
              f"after {keys} the application with the keyboard has the focus on a named control "
              f"({keyboard and value(keyboard, 'role')}, {focused})")

    press(browser, "radio", "もんだい モード")
    time.sleep(1)
    quiz_mode = node_named(browser, "radio", "もんだい モード")
    checked = [p["value"]["value"] for p in quiz_mode.get("properties", [])
               if p["name"] == "checked"]
    check(checked == ["true"], f"pressed, もんだい モード is chosen ({checked})")
    check(("spinbutton", "こたえの じ") in controls(browser),
          "the answer's hour is a spin button in quiz mode")

    # The hands run to the question, which is heard once they have arrived, with where they
    # point; the face then tells the same.
    press(browser, "button", "はじめる")
    heard = heard_within(browser, ["いまなんじ？"], 30)
    face = value(node_named(browser, "image", "とけい"), "description")
    check(heard and heard.startswith("いまなんじ？　みじかい はりは ") and face and face in heard,
          f"the question is heard with the hands' places ({heard}; the face: {face})")
    # The answer's hour box has the focus: its new value is what a screen reader reads.
    hour_before = value(node_named(browser, "spinbutton", "こたえの じ"), "value")
    press(browser, "button", "こたえの じを ふやす")
    time.sleep(0.5)
    hour_after = value(node_named(browser, "spinbutton", "こたえの じ"), "value")
    check(hour_before is not None and hour_after == hour_before % 12 + 1,
          f"pressed, ▲ steps the answer's hour ({hour_before}, then {hour_after})")
    press(browser, "button", "かいとう")
    heard = heard_within(browser, ["まる せいかい", "ばつ まちがい"], 10)
    check(heard and ("まる せいかい" in heard or "ばつ まちがい" in heard),
          f"the mark is heard ({heard})")
    check(not browser.errors, f"the page reports no error ({browser.errors})")
finally:
    browser.close()

if failures:
    sys.exit(f"{len(failures)} failed")
print("screen reader test passed")

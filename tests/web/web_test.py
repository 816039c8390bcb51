#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser build in headless chromium: the page shows ミルトカ's window as the Linux build
does, the live clock runs, the run of the hands leaves the page answering, typed digits go into
the answer box, a tapped box on a touch screen takes the device's own keyboard, the window
refits the page when the tablet is turned, よむ and the quiz play the sounds made for their
texts in the program's order, the sounds begin without silence, the page starts and speaks
again with the network cut, a colour confirmed with a custom colour leaves nothing stored in
the browser but the service worker's cache, and without WebGL the page says in Japanese what
the browser lacks.

Usage: web_test.py URL LINUX_WINDOW.png
"""
import json
import os
import subprocess
import sys
import tempfile
import time
import urllib.request

from devtools import Browser

url, linux_window = sys.argv[1:3]
failures = []
# The main window's places at scale 1, in its own pixels, menu bar included.
practice_mode_option, clock_mode_option, quiz_mode_option = (511, 338), (511, 362), (511, 386)
quiz_button = (612, 53)
read_button = (631, 238)
hour_up_button, answer_hour_box = (389, 102), (452, 122)
end_button = (631, 355)
# The dial's centre, below the menu bar, and a radius a little beyond its hands.
dial_centre, dial_radius = (180, 218), 140
display_menu, colour_command = (20, 10), (60, 28)
# The colour dialog's, opened over the window at scale 1.
dark_red_swatch, add_custom_colour, dialog_ok = (133, 70), (200, 374), (465, 407)
window_width, window_height = 682, 417

sound_files = json.load(urllib.request.urlopen(url + "sounds/index.json"))
sentence = {name: sound_files[text] for name, text in (
    ("prompt", "時計を読んでみよう。\\"), ("right", "正解です。\\"), ("wrong", "間違いです。\\"),
    ("short hand", "短い針を注目してください。\\"), ("long hand", "長い針を注目してください。\\"))}


def check(condition, message):
    print(("PASS  " if condition else "FAIL  ") + message)
    if not condition:
        failures.append(message)


def time_sounds(moment):
    """The sounds of the times the clock can show around the moment."""
    files = set()
    for offset in (-60, 0, 60):
        hour, minute = time.localtime(moment + offset)[3:5]
        hour = hour % 12 or 12
        text = f"{hour:02}時\\" if minute == 0 else f"{hour:02}時　{minute:02}分\\"
        files.add(sound_files[text])
    return files


def started(browser):
    browser.open(url)
    browser.wait_for("document.getElementById('status').style.display === 'none'", 90)
    time.sleep(1)


def at(browser, point):
    left, top, scale = browser.evaluate(
        "(() => { const r = document.getElementById('window').getBoundingClientRect();"
        f" return [r.left, r.top, r.width / {window_width}]; }})()")
    return left + point[0] * scale, top + point[1] * scale


def heard(browser):
    return browser.evaluate("miltokaSpeech.heard")


def stored(browser):
    """Everything the page has stored in the browser: cookies, local and session storage,
    databases and caches."""
    return {
        "cookies": [c["name"] for c in browser.call("Network.getAllCookies")["cookies"]],
        "local storage": browser.evaluate("Object.keys(localStorage)"),
        "session storage": browser.evaluate("Object.keys(sessionStorage)"),
        "databases": browser.evaluate("indexedDB.databases().then(d => d.map(x => x.name))"),
        "caches": browser.evaluate("caches.keys()"),
    }


def pixels_differing(first, second):
    result = subprocess.run(["compare", "-metric", "AE", "-fuzz", "15%", first, second, "null:"],
                            capture_output=True, text=True)
    return int(float(result.stderr.split()[0]))


def dial_pixels_differing(browser, first, second):
    """How many pixels of the dial differ between two shots of the page."""
    left, top = at(browser, (dial_centre[0] - dial_radius, dial_centre[1] - dial_radius))
    right, bottom = at(browser, (dial_centre[0] + dial_radius, dial_centre[1] + dial_radius))
    crop = f"{round(right - left)}x{round(bottom - top)}+{round(left)}+{round(top)}"
    with tempfile.TemporaryDirectory() as folder:
        for name, shot in (("first", first), ("second", second)):
            subprocess.run(["convert", shot, "-crop", crop, "+repage", f"{folder}/{name}.png"],
                           check=True)
        return pixels_differing(f"{folder}/first.png", f"{folder}/second.png")


def still_for(browser, folder, seconds=20):
    """Waits until the page stays the same for half a second."""
    deadline = time.monotonic() + seconds
    browser.screenshot(f"{folder}/still.png")
    while time.monotonic() < deadline:
        time.sleep(0.5)
        browser.screenshot(f"{folder}/next.png")
        if pixels_differing(f"{folder}/still.png", f"{folder}/next.png") == 0:
            return
        os.replace(f"{folder}/next.png", f"{folder}/still.png")
    raise TimeoutError(f"the page still changes after {seconds} s")


# The window at scale 1 beside the Linux build's.
browser = Browser(width=window_width, height=window_height)
try:
    started(browser)
    with tempfile.NamedTemporaryFile(suffix=".png") as shot:
        browser.screenshot(shot.name)
        size = subprocess.check_output(["identify", "-format", "%wx%h", shot.name], text=True)
        check(size == f"{window_width}x{window_height}", f"the page is the window's size ({size})")
        differing = pixels_differing(shot.name, linux_window)
        check(differing <= 0.03 * window_width * window_height,
              f"{differing} of {window_width * window_height} pixels differ from the Linux window")

    # The live clock's second hand moves.
    browser.click(*clock_mode_option, touch=True)
    with tempfile.TemporaryDirectory() as folder:
        for second in (0, 1):
            time.sleep(1.1)
            browser.screenshot(f"{folder}/{second}.png")
        check(pixels_differing(f"{folder}/0.png", f"{folder}/1.png") > 50, "the live clock runs")
    browser.click(*practice_mode_option, touch=True)
    time.sleep(0.5)

    # A dark red confirmed after adding it to the custom colours, then おわる, then the page again.
    for point in (display_menu, colour_command, dark_red_swatch, add_custom_colour, dialog_ok):
        browser.click(*point)
        time.sleep(0.7)
    with tempfile.NamedTemporaryFile(suffix=".png") as shot:
        browser.screenshot(shot.name)
        background = subprocess.check_output(
            ["convert", shot.name, "-format", "%[hex:p{340,60}]", "info:"], text=True)
    check(background.upper().startswith("AA0000"),
          f"the confirmed colour is the window's ({background})")
    browser.click(*end_button)
    browser.wait_for("document.getElementById('status').textContent.includes('おわりました')", 10)
    browser.wait_for("navigator.serviceWorker.controller !== null", 30)
    started(browser)
    kept = stored(browser)
    check(all(not names for kind, names in kept.items() if kind != "caches") and
          len(kept["caches"]) == 1 and kept["caches"][0].startswith("miltoka "),
          f"after a custom colour only the service worker's cache is stored ({kept})")
finally:
    browser.close()

# A tablet's screen, whose only keyboard is its own on the screen: the read button, then,
# turned, the run of the hands and the quiz, by touch and by mouse.
browser = Browser(width=1024, height=768)
try:
    browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    started(browser)
    # The sounds start at once: each begins with its voice (above −40 dBFS) after no more than
    # the MP3 encoder's own delay, 1,105 samples at 24 kHz (46 ms), which the browsers' decoders
    # keep.
    starts = browser.evaluate("""Promise.all(['001.mp3', '100.mp3'].map(async file => {
        const data = await (await fetch('sounds/' + file)).arrayBuffer();
        const sound = await new OfflineAudioContext(1, 1, 24000).decodeAudioData(data);
        const first = sound.getChannelData(0).findIndex(sample => Math.abs(sample) > 0.01);
        return Math.round(1000 * first / sound.sampleRate);
    }))""")
    check(all(0 <= start <= 50 for start in starts),
          f"the sounds begin with the voice (after {starts} ms)")
    clicked_at = time.time()
    browser.click(*at(browser, read_button))
    time.sleep(1.5)
    check(len(heard(browser)) == 1 and heard(browser)[0] in time_sounds(clicked_at),
          f"a click on よむ plays the displayed time's sound ({heard(browser)})")

    # The tablet turned: the window fills the page's new width, and the rest is done so.
    browser.set_page_size(768, 1024)
    time.sleep(1)
    left, top, width, height = browser.evaluate(
        "(() => { const r = document.getElementById('window').getBoundingClientRect();"
        " return [r.left, r.top, r.width, r.height]; })()")
    check(left == 0 and width == 768 and 0 <= top and top + height <= 1024,
          f"turned, the window fills the page's width ({left}, {top}, {width} × {height})")

    browser.click(*at(browser, quiz_mode_option), touch=True)
    time.sleep(0.5)
    with tempfile.TemporaryDirectory() as folder:
        browser.screenshot(f"{folder}/before.png")
        browser.click(*at(browser, quiz_button), touch=True)
        longest, shots = 0.0, []
        for i in range(20):
            start = time.monotonic()
            browser.evaluate("1")
            longest = max(longest, time.monotonic() - start)
            if i % 5 == 0:
                shots.append(f"{folder}/{i}.png")
                browser.screenshot(shots[-1])
            time.sleep(0.1)
        # A short run may end before the first shot, a full turn after the last: the hands
        # have moved in one of them.
        moved = max(dial_pixels_differing(browser, f"{folder}/before.png", shot) for shot in shots)
        check(moved > 100, f"the hands run after はじめる ({moved} pixels of the dial change)")
        check(longest < 0.1, f"the page answers within {1000 * longest:.0f} ms during the run")
    check(heard(browser)[1:] == [sentence["prompt"]], f"はじめる says the prompt ({heard(browser)})")

    # Once the hands stand at the question, typed digits go into the answer's hour box, which
    # then has the focus; tapped, it hands the focus to a text field, which brings up the
    # device's own keyboard.
    with tempfile.TemporaryDirectory() as folder:
        still_for(browser, folder)
        browser.click(*at(browser, answer_hour_box), touch=True)
        time.sleep(0.5)
        check(browser.evaluate("document.activeElement.tagName") == "INPUT",
              "a tapped box gives a text field the focus, for the device's own keyboard")
        for digits in ("11", "09"):
            browser.type_digits(digits)
            time.sleep(0.5)
            browser.screenshot(f"{folder}/{digits}.png")
        check(pixels_differing(f"{folder}/11.png", f"{folder}/09.png") > 100,
              "typed digits go into the answer box")
        browser.click(*at(browser, hour_up_button), touch=True)
        time.sleep(0.5)
        browser.screenshot(f"{folder}/10.png")
        check(pixels_differing(f"{folder}/09.png", f"{folder}/10.png") > 100,
              "a tap on ▲ steps the answer's hour")

    # Answered until an answer is wrong (the answer boxes may hold the question's time). While
    # the hands run the quiz button is disabled and a press says nothing.
    said = []
    for _ in range(60):
        before = len(heard(browser))
        browser.click(*at(browser, quiz_button))
        time.sleep(1)
        said = heard(browser)[before:]
        if said[:1] == [sentence["wrong"]]:
            break
        if said[:1] == [sentence["right"]]:
            browser.click(*at(browser, quiz_button))  # つぎ: the next question
    check(said == [sentence["wrong"]], f"a wrong answer is told ({said})")
    before = len(heard(browser))
    browser.click(*at(browser, quiz_button))  # せつめい
    time.sleep(9)
    walk_through = heard(browser)[before:]
    check(walk_through[:2] == [sentence["short hand"], sentence["long hand"]] and
          len(walk_through) == 3 and walk_through[2] not in sentence.values(),
          f"the walk-through says its sentences, then the time ({walk_through})")

    # With the network cut, the page starts again from what the service worker keeps.
    browser.wait_for("navigator.serviceWorker.controller !== null", 30)
    browser.call("Network.enable")
    browser.call("Network.emulateNetworkConditions", offline=True, latency=0,
                 downloadThroughput=-1, uploadThroughput=-1)
    started(browser)
    browser.click(*at(browser, quiz_mode_option), touch=True)
    time.sleep(0.5)
    browser.click(*at(browser, quiz_button), touch=True)
    time.sleep(2)
    check(heard(browser) == [sentence["prompt"]], f"offline it starts and speaks ({heard(browser)})")
finally:
    browser.close()

# Without WebGL (turned off, as on some school devices and remote desktops) the program runs
# where its Qt draws without it (newer Qt); with Qt 6.4 the page says in Japanese only what the
# browser lacks.
browser = Browser(width=1024, height=768, extra_arguments=["--disable-3d-apis"])
try:
    browser.open(url)
    status = "document.getElementById('status')"
    browser.wait_for(f"{status}.textContent.includes('うごかせません') ||"
                     f" {status}.style.display === 'none'", 60)
    if browser.evaluate("typeof qtLoad === 'function'"):
        time.sleep(1)
        read = browser.evaluate("miltokaSpeech.heard.length")
        browser.click(*at(browser, read_button))
        time.sleep(1.5)
        check(browser.evaluate("miltokaSpeech.heard.length") == read + 1 and browser.errors == [],
              "without WebGL the program runs")
    else:
        said = browser.evaluate(f"{status}.textContent")
        check(said == "この ブラウザでは ミルトカを うごかせません。えを かく しくみ（WebGL）が ありません。"
              and browser.errors == [], f"without WebGL the page says what it lacks ({said})")
finally:
    browser.close()

if failures:
    sys.exit(f"{len(failures)} failed")

#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
"""The time from a click on よむ to its sound heard, in each browser engine: what the engine
plays goes to a private PulseAudio's null sink (PULSE_SERVER), whose monitor is recorded while
the click is made; the sound is heard at the recording's first sample above −40 dBFS.

Usage: web_heard.py URL [RUNS]   (on an X display, with PULSE_SERVER set)
"""
import array
import pathlib
import statistics
import subprocess
import sys
import threading
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
import bidi  # noqa: E402
import devtools  # noqa: E402
import webkitdriver  # noqa: E402

url = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
rate = 48000
threshold = 32768 // 100


class Recording:
    """The null sink's monitor, read as it comes, with the moment each read ended: a sample's
    moment is its read's, less what came after it in that read."""

    def __init__(self):
        self.process = subprocess.Popen(
            ["parecord", "--device=nullsink.monitor", "--raw", "--format=s16le", "--channels=1",
             f"--rate={rate}", "--latency-msec=5"], stdout=subprocess.PIPE)
        self.reads = []  # (moment the read ended, samples up to its end)
        self.samples = array.array("h")
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        while True:
            data = self.process.stdout.read1(960)
            if not data:
                return
            self.samples.frombytes(data[: len(data) // 2 * 2])
            self.reads.append((time.monotonic(), len(self.samples)))

    def first_sound_after(self, moment):
        for (end, count), (_, before) in zip(self.reads[1:], self.reads):
            if end < moment:
                continue
            for index in range(before, count):
                if abs(self.samples[index]) > threshold:
                    return end - (count - index) / rate
        return None

    def stop(self):
        self.process.terminate()
        self.process.wait(5)


def heard_after_click(browser):
    browser.open(url)
    browser.wait_for("document.getElementById('status').style.display === 'none'", 120)
    time.sleep(3)
    left, top, scale = browser.evaluate(
        "(() => { const r = document.getElementById('window').getBoundingClientRect();"
        " return [r.left, r.top, r.width / 682]; })()")
    recording = Recording()
    try:
        time.sleep(1)
        # From the release, which presses the button, when the click's call returns.
        browser.click(left + 631 * scale, top + 238 * scale)
        pressed = time.monotonic()
        time.sleep(3)
        heard = recording.first_sound_after(pressed)
    finally:
        recording.stop()
    return None if heard is None else 1000 * (heard - pressed)


print("| engine | click on よむ → sound heard (median) | runs |")
print("|---|---|---|")
for name, module in (("Chromium", devtools), ("Firefox ESR", bidi), ("WebKitGTK", webkitdriver)):
    latencies = []
    for _ in range(runs):
        browser = module.Browser(width=1024, height=768)
        try:
            latency = heard_after_click(browser)
        finally:
            browser.close()
        if latency is not None:
            latencies.append(latency)
    median = f"{statistics.median(latencies):.0f} ms" if latencies else "nothing heard"
    print(f"| {name} | {median} | {len(latencies)} of {runs} heard |")

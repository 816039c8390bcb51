#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser build beside its floor (a plain Qt Widgets window of the same size with one label,
built and served the same way), in headless chromium: the download the first frame needs, as
the folder stores it (its big files gzipped), which any server sends; the first frame after
navigation (median of alternating runs); the speech files; and
the time from a tap on よむ to the first sound.

Usage: web_bench.py MILTOKA_URL MILTOKA_FOLDER FLOOR_URL FLOOR_FOLDER [RUNS]
"""
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
from devtools import Browser  # noqa: E402

miltoka_url, miltoka_folder, floor_url, floor_folder = sys.argv[1:5]
runs = int(sys.argv[5]) if len(sys.argv) > 5 else 5
first_frame_files = ["index.html", "start.js", "speech.js", "accessible.js", "qtloader.js",
                     "miltoka.js.gz", "miltoka.wasm.gz", "fonts/miltoka-pgothic.ttf.gz",
                     "fonts/miltoka-gothic.ttf.gz", "fonts/RocknRollOne-Regular.ttf.gz",
                     "translations/qtbase_ja.qm.gz"]


def download(folder):
    return sum((pathlib.Path(folder) / f).stat().st_size for f in first_frame_files)


def colours(png):
    return int(subprocess.check_output(["identify", "-format", "%k", png], text=True))


def first_frame(url):
    """Seconds from navigation to the first screenshot of the page with its window drawn."""
    browser = Browser(width=1024, height=768)
    try:
        with tempfile.NamedTemporaryFile(suffix=".png") as shot:
            start = time.monotonic()
            browser.open(url)
            while time.monotonic() - start < 60:
                if browser.evaluate("document.getElementById('status').style.display === 'none'"):
                    browser.screenshot(shot.name)
                    if colours(shot.name) > 2:
                        return time.monotonic() - start
                time.sleep(0.005)
    finally:
        browser.close()
    raise TimeoutError(url)


def read_to_sound(url):
    """Milliseconds from the press on よむ to the first sound playing."""
    browser = Browser(width=1024, height=768)
    try:
        browser.open(url)
        browser.wait_for("document.getElementById('status').style.display === 'none'", 60)
        browser.evaluate("""(() => {
            const play = HTMLMediaElement.prototype.play;
            HTMLMediaElement.prototype.play = function() {
                this.addEventListener('playing', () => { globalThis.soundAt ??= performance.now(); });
                return play.call(this);
            };
            document.addEventListener('pointerdown', () => { globalThis.pressAt = performance.now(); },
                                      true);
        })()""")
        time.sleep(1)
        left, top, scale = browser.evaluate(
            "(() => { const r = document.getElementById('window').getBoundingClientRect();"
            " return [r.left, r.top, r.width / 682]; })()")
        browser.click(left + 631 * scale, top + 238 * scale)
        browser.wait_for("globalThis.soundAt !== undefined", 10)
        return browser.evaluate("globalThis.soundAt - globalThis.pressAt")
    finally:
        browser.close()


ours, floors = [], []
for _ in range(runs):
    floors.append(first_frame(floor_url))
    ours.append(first_frame(miltoka_url))
sounds = list((pathlib.Path(miltoka_folder) / "sounds").glob("*.mp3"))
latencies = [read_to_sound(miltoka_url) for _ in range(3)]

miltoka_download, floor_download = download(miltoka_folder), download(floor_folder)
print("| | floor | ミルトカ | ratio | target |")
print("|---|---|---|---|---|")
print(f"| download of the first frame, from any server | {floor_download / 1e6:.2f} MB | "
      f"{miltoka_download / 1e6:.2f} MB | {miltoka_download / floor_download:.2f} | ≤ 1.2 |")
print(f"| navigation → first frame (median of {runs}) | {1000 * statistics.median(floors):.0f} ms | "
      f"{1000 * statistics.median(ours):.0f} ms | "
      f"{statistics.median(ours) / statistics.median(floors):.2f} | ≤ 1.25 |")
print(f"| speech files, fetched by the service worker after the start | | {len(sounds)} files, "
      f"{sum(s.stat().st_size for s in sounds) / 1e6:.1f} MB | | |")
print(f"| よむ → first sound (median of 3) | | {statistics.median(latencies):.0f} ms | | |")

#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser build served as a school's host would serve it: by Debian's nginx, which answers
ranges, from a sub-path, on this machine only. After one visit the service worker keeps every
file and sound of the program, each whole, in one cache of its own; with the server gone and
the browser's HTTP cache cleared, the page starts and よむ is heard at a minute never asked for
before. A new build copied over the first runs at the second visit after it, with nothing to
clear; the worker then deletes its own older cache and no other.

Usage: offline_test.py FOLDER
"""
import json
import pathlib
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

from devtools import Browser

folder = pathlib.Path(sys.argv[1])
failures = []
window_width = 682
read_button, forward_button = (631, 238), (416, 226)
sub_path = "/miltoka/"
# Caches that are not the program's own here: a school portal's, and the program's under
# another path of the same host.
others = ["school-portal-offline", "miltoka /other/ 0123456789ab"]


def check(condition, message):
    print(("PASS  " if condition else "FAIL  ") + message)
    if not condition:
        failures.append(message)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Nginx:
    """Debian's nginx in the foreground, with every file it writes in the work folder."""

    def __init__(self, work, root, port):
        self.work, self.port = work, port
        temporary = "".join(f"{kind}_temp_path {work}/{kind};\n"
                            for kind in ("client_body", "proxy", "fastcgi", "uwsgi", "scgi"))
        (work / "nginx.conf").write_text(f"""
daemon off; master_process off; pid {work}/nginx.pid; error_log {work}/error.log;
events {{}}
http {{
    include /etc/nginx/mime.types;
    access_log off;
    {temporary}
    server {{ listen 127.0.0.1:{port}; location {sub_path} {{ alias {root}/; }} }}
}}
""")

    def start(self):
        self.process = subprocess.Popen(["/usr/sbin/nginx", "-e", f"{self.work}/error.log",
                                         "-p", str(self.work), "-c", f"{self.work}/nginx.conf"])
        for _ in range(100):
            try:
                urllib.request.urlopen(f"http://127.0.0.1:{self.port}{sub_path}")
                return
            except OSError:
                time.sleep(0.1)
        raise TimeoutError("nginx does not answer")

    def stop(self):
        self.process.send_signal(signal.SIGQUIT)
        self.process.wait(10)


def at(browser, point):
    left, top, scale = browser.evaluate(
        "(() => { const r = document.getElementById('window').getBoundingClientRect();"
        f" return [r.left, r.top, r.width / {window_width}]; }})()")
    return left + point[0] * scale, top + point[1] * scale


def started(browser, url):
    browser.open(url)
    browser.wait_for("document.getElementById('status').style.display === 'none'", 90)
    time.sleep(1)


def own_cache(browser):
    names = browser.evaluate("caches.keys()")
    return [name for name in names if name not in others], names


def time_sound(sound_files, moment):
    hour, minute = time.localtime(moment)[3:5]
    hour = hour % 12 or 12
    return sound_files[f"{hour:02}時\\" if minute == 0 else f"{hour:02}時　{minute:02}分\\"]


with tempfile.TemporaryDirectory() as work_name:
    work = pathlib.Path(work_name)
    deployed = work / "site"
    shutil.copytree(folder, deployed)
    port = free_port()
    url = f"http://127.0.0.1:{port}{sub_path}"
    server = Nginx(work, deployed, port)
    server.start()
    sound_files = json.load(urllib.request.urlopen(url + "sounds/index.json"))
    request = urllib.request.Request(url + "sounds/001.mp3", headers={"Range": "bytes=0-99"})
    check(urllib.request.urlopen(request).status == 206, "the server answers a range with 206")

    browser = Browser(width=1024, height=768)
    try:
        started(browser, url)
        for name in others:
            browser.evaluate(f"caches.open({json.dumps(name)})"
                             ".then(c => c.put('kept.txt', new Response('kept')))")
        browser.wait_for("navigator.serviceWorker.controller !== null", 120)
        ours, names = own_cache(browser)
        check(len(ours) == 1 and ours[0].startswith("miltoka " + sub_path) and
              set(others) <= set(names), f"one cache of the program's own beside the others ({names})")
        # Every file of the folder, each whole as the folder holds it.
        kept = browser.evaluate(f"""(async () => {{
            const cache = await caches.open({json.dumps(ours[0])});
            const kept = {{}};
            for (const request of await cache.keys()) {{
                const response = await cache.match(request);
                kept[new URL(request.url).pathname] =
                    [response.status, (await response.blob()).size];
            }}
            return kept;
        }})()""")
        # (Not the worker itself, which the browser keeps, nor the licences' texts.)
        files = [p for p in deployed.rglob("*") if p.is_file() and p.name != "service-worker.js"
                 and p.suffix != ".txt" and "licen" not in str(p.relative_to(deployed)).lower()]
        whole = {str(p.relative_to(deployed)): kept.get(sub_path + str(p.relative_to(deployed)))
                 == [200, p.stat().st_size] for p in files}
        check(all(whole.values()) and kept.get(sub_path) == [200, (deployed / "index.html").stat().st_size],
              f"every file of {len(files)} is kept whole "
              f"({[name for name, ok in whole.items() if not ok][:5]})")

        # Offline: no server, and nothing in the HTTP cache.
        server.stop()
        browser.call("Network.enable")
        browser.call("Network.clearBrowserCache")
        started(browser, url)
        steps = 7
        for _ in range(steps):
            browser.click(*at(browser, forward_button))
            time.sleep(0.3)
        asked_at = time.time()
        browser.click(*at(browser, read_button))
        time.sleep(2)
        heard = browser.evaluate("miltokaSpeech.heard")
        expected = {time_sound(sound_files, asked_at + steps * 60 + offset) for offset in (-60, 0)}
        check(len(heard) == 1 and heard[0] in expected,
              f"offline, よむ at a minute not asked for before is heard ({heard}, {expected})")

        # A new build copied over the first: its page and its worker differ.
        server.start()
        second = work / "second"
        shutil.copytree(folder, second)
        page = (second / "index.html").read_text()
        (second / "index.html").write_text(
            page.replace("<title>", '<meta name="build" content="second"><title>'))
        worker = (second / "service-worker.js").read_text()
        first_build = ours[0].rsplit(" ", 1)[1]
        (second / "service-worker.js").write_text(worker.replace(first_build, "5ec0d0000000"))
        shutil.copytree(second, deployed, dirs_exist_ok=True)
        second_build = "document.querySelector('meta[name=build]') !== null"
        started(browser, url)
        check(not browser.evaluate(second_build), "the visit after the copy runs the first build")
        # Once the new worker has taken over, the first build's cache is gone.
        browser.wait_for("caches.keys().then(names => names.includes("
                         f"'miltoka {sub_path} 5ec0d0000000') && !names.includes('{ours[0]}'))",
                         120)
        started(browser, url)
        check(browser.evaluate(second_build), "the visit after that runs the new build")
        ours, names = own_cache(browser)
        check(ours == [f"miltoka {sub_path} 5ec0d0000000"] and set(others) <= set(names),
              f"the older cache of the program is gone, and no other ({names})")
        check(browser.errors == [], f"nothing on the console ({browser.errors[:3]})")
    finally:
        browser.close()
        if server.process.poll() is None:
            server.stop()

if failures:
    sys.exit(f"{len(failures)} failed")

# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later

"""Drives Debian's firefox-esr through WebDriver BiDi, on the X display it is given (headless, it
has no WebGL): starts it with a profile and a home of its own (devtools.private_environment),
contacting no service of its maker, opens a page, evaluates script in it, clicks at points, presses keys, takes screenshots
and collects what the page reports as errors. The same calls as devtools.Browser's."""
import base64
import json
import pathlib
import shutil
import socket
import subprocess
import tempfile
import time

import websocket

from devtools import private_environment

# Nothing is fetched but the pages a test opens: no updates, reports, studies, safe-browsing
# lists, captive-portal or connectivity checks, remote settings, or secure DNS; whatever would
# still go out goes to a proxy on this machine that answers nothing (the pages come from
# 127.0.0.1, past the proxy), and every name resolves to 127.0.0.1 without a lookup.
PREFERENCES = {
    "network.proxy.type": 1,
    "network.proxy.http": "127.0.0.1",
    "network.proxy.http_port": 9,
    "network.proxy.ssl": "127.0.0.1",
    "network.proxy.ssl_port": 9,
    "network.proxy.no_proxies_on": "localhost, 127.0.0.1",
    "app.update.auto": False,
    "app.update.enabled": False,
    "app.normandy.enabled": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
    "browser.safebrowsing.downloads.remote.enabled": False,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.page": 0,
    "browser.newtabpage.enabled": False,
    "browser.region.network.url": "",
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.healthreport.uploadEnabled": False,
    "extensions.update.enabled": False,
    "extensions.getAddons.cache.enabled": False,
    "geo.provider.network.url": "",
    "media.gmp-manager.url": "",
    "media.autoplay.default": 0,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "network.dns.disablePrefetch": True,
    "network.prefetch-next": False,
    "network.trr.mode": 5,
    "services.settings.server": "http://127.0.0.1:9/v1",
    "network.dns.forceResolve": "127.0.0.1",
    "toolkit.telemetry.enabled": False,
    "toolkit.telemetry.unified": False,
}


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def python_value(remote):
    """A value of the protocol's serialisation as Python's."""
    kind, value = remote.get("type"), remote.get("value")
    if kind == "array":
        return [python_value(item) for item in value]
    if kind == "object":
        return {python_value(k) if isinstance(k, dict) else k: python_value(v) for k, v in value}
    if kind in ("undefined", "null"):
        return None
    return value


class Browser:
    # WebDriver's touch actions reach no page of this engine's here.
    touch = False

    def __init__(self, width=1024, height=768):
        self.home = tempfile.mkdtemp(prefix="miltoka-firefox-")
        profile = pathlib.Path(self.home) / "profile"
        profile.mkdir()
        (profile / "user.js").write_text("".join(
            f"user_pref({json.dumps(name)}, {json.dumps(value)});\n"
            for name, value in PREFERENCES.items()))
        port = free_port()
        self.process = subprocess.Popen(
            ["firefox-esr", "--no-remote", "--new-instance", "--profile", str(profile),
             f"--remote-debugging-port={port}", f"--width={width}", f"--height={height}",
             "about:blank"],
            env={**private_environment(self.home), "MOZ_CRASHREPORTER_DISABLE": "1"},
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(300):
            try:
                # (The browser refuses a connection that names a page's origin.)
                self.socket = websocket.create_connection(f"ws://127.0.0.1:{port}/session",
                                                          timeout=60, suppress_origin=True)
                break
            except (OSError, websocket.WebSocketException):
                time.sleep(0.1)
        else:
            raise TimeoutError("firefox-esr does not answer")
        self.next_id = 0
        self.errors = []
        self.call("session.new", capabilities={})
        self.context = self.call("browsingContext.getTree")["contexts"][0]["context"]
        self.call("session.subscribe", events=["log.entryAdded"])
        self.call("browsingContext.setViewport", context=self.context,
                  viewport={"width": width, "height": height})

    def close(self):
        try:
            self.call("session.end")
            self.socket.close()
        except (OSError, websocket.WebSocketException):
            pass
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        shutil.rmtree(self.home, ignore_errors=True)

    def _event(self, message):
        if message.get("method") == "log.entryAdded":
            entry = message["params"]
            if entry.get("level") == "error":
                self.errors.append(f"{entry.get('type')}: {entry.get('text')}")

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if message.get("type") == "error":
                    raise RuntimeError(f"{method}: {message.get('error')} {message.get('message')}")
                return message.get("result", {})
            self._event(message)

    def evaluate(self, expression):
        result = self.call("script.evaluate", expression=expression, awaitPromise=True,
                           target={"context": self.context})
        if result.get("type") == "exception":
            raise RuntimeError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return python_value(result["result"])

    def open(self, url):
        self.call("browsingContext.navigate", context=self.context, url=url, wait="complete")

    def wait_for(self, expression, seconds=60):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.evaluate(expression):
                return True
            time.sleep(0.1)
        raise TimeoutError(f"{expression} not true within {seconds} s; errors: {self.errors}")

    def screenshot(self, path):
        data = self.call("browsingContext.captureScreenshot", context=self.context)["data"]
        pathlib.Path(path).write_bytes(base64.b64decode(data))

    def _perform(self, actions):
        self.call("input.performActions", context=self.context, actions=actions)

    def click(self, x, y, touch=False):
        self._perform([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                        "actions": [{"type": "pointerMove", "x": int(x), "y": int(y)},
                                    {"type": "pointerDown", "button": 0},
                                    {"type": "pointerUp", "button": 0}]}])

    def press(self, key):
        value = {"Escape": "\ue00c", "Tab": "\ue004", "Enter": "\ue007", "ArrowUp": "\ue013",
                 "ArrowDown": "\ue015"}.get(key, key)
        self._perform([{"type": "key", "id": "keyboard",
                        "actions": [{"type": "keyDown", "value": value},
                                    {"type": "keyUp", "value": value}]}])

    def type_digits(self, digits):
        for digit in digits:
            self.press(digit)

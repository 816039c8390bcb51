# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later

"""Drives Debian's chromium, headless, through its DevTools protocol: starts it with a profile of
its own, opens a page and waits for it to load, evaluates script in it, clicks and taps at points,
types, takes screenshots and collects what the page writes to its console.

The browser contacts nothing but the pages it is sent to (its own services, updates, pings and
secure DNS are off), and everything it writes goes into a folder of its own that close() removes:
its home, configuration, caches, runtime and temporary files included."""
import base64
import json
import os
import pathlib
import shutil
import subprocess
import tempfile
import time

import websocket


# Chromium's own traffic: its services, component and extension updates, metrics, pings,
# predictions, network time and lookups over secure DNS, none of which a test may cause; and
# since headless chromium still looks up its account service's name, no name is looked up at
# all but localhost's (the pages come from 127.0.0.1). Chromium reads only the last
# --disable-features, so there is one.
QUIET_ARGUMENTS = [
    "--disable-background-networking", "--disable-component-update", "--no-pings",
    "--disable-sync", "--disable-domain-reliability", "--disable-breakpad",
    "--disable-client-side-phishing-detection", "--disable-default-apps", "--disable-extensions",
    "--disable-component-extensions-with-background-pages", "--dns-prefetch-disable",
    "--metrics-recording-only", "--no-service-autorun", "--password-store=basic",
    "--disable-features=DnsOverHttps,MediaRouter,OptimizationHints,Translate,"
    "AutofillServerCommunication,CertificateTransparencyComponentUpdater,NetworkPrediction,"
    "NetworkTimeServiceQuerying",
    "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE localhost, EXCLUDE 127.0.0.1",
]


def private_environment(folder):
    """An environment whose home, XDG folders and temporary folder are inside FOLDER, so that
    nothing the browser or its libraries write lands outside it. Its session bus address names
    none, or D-Bus would start a bus for the browser whose socket outlives it in /tmp."""
    places = {name: os.path.join(folder, name) for name in ("home", "runtime", "tmp")}
    for place in places.values():
        os.makedirs(place, mode=0o700)
    home = places["home"]
    return dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                XDG_CACHE_HOME=os.path.join(home, ".cache"),
                XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                XDG_RUNTIME_DIR=places["runtime"], TMPDIR=places["tmp"],
                DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(places["runtime"], "no-bus"))


class Browser:
    # Whether taps can be sent, beside clicks.
    touch = True

    def __init__(self, width=1024, height=768, scale=1, extra_arguments=()):
        self.folder = tempfile.mkdtemp(prefix="miltoka-chromium-")
        self.profile = os.path.join(self.folder, "profile")
        # Root needs chromium's sandbox off; a user keeps it.
        sandbox = ["--no-sandbox"] if os.geteuid() == 0 else []
        self.process = subprocess.Popen(
            ["chromium", "--headless=new", *sandbox, "--disable-gpu",
             "--enable-unsafe-swiftshader", "--no-first-run", "--no-default-browser-check",
             *QUIET_ARGUMENTS,
             "--autoplay-policy=no-user-gesture-required", "--remote-debugging-port=0",
             f"--user-data-dir={self.profile}", f"--window-size={width},{height}",
             f"--force-device-scale-factor={scale}", *extra_arguments, "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            env=private_environment(self.folder))
        port_file = pathlib.Path(self.profile) / "DevToolsActivePort"
        for _ in range(300):
            if port_file.exists() and port_file.read_text().count("\n") >= 1:
                break
            time.sleep(0.1)
        port = port_file.read_text().split("\n")[0]
        targets = json.loads(subprocess.check_output(
            ["curl", "-s", f"http://127.0.0.1:{port}/json/list"]))
        page = next(t for t in targets if t["type"] == "page")
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=30)
        self.next_id = 0
        self.console = []
        # What the page reported as errors: console.error, and what it threw and left uncaught.
        self.errors = []
        self.loaded = False
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.scale = scale
        self.set_page_size(width, height)

    def set_page_size(self, width, height):
        """The page's own size, exactly (a headless window's size includes what a window has
        around its page); a change is as a tablet turned."""
        self.width, self.height = width, height
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=self.scale, mobile=False)

    def close(self):
        self.socket.close()
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        shutil.rmtree(self.folder, ignore_errors=True)

    def _event(self, message):
        if message.get("method") == "Page.loadEventFired":
            self.loaded = True
        elif message.get("method") == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", "")))
                            for a in message["params"]["args"])
            self.console.append(text)
            if message["params"]["type"] in ("error", "assert"):
                self.errors.append(text)
        elif message.get("method") == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.console.append("exception: " + details.get("text", "") + " " +
                                str(details.get("exception", {}).get("description", "")))
            self.errors.append(self.console[-1])

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self._event(message)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def open(self, url):
        """Returns once the page has loaded: until then, script would be evaluated in the page
        it replaces."""
        self.loaded = False
        self.call("Page.navigate", url=url)
        while not self.loaded:
            self._event(json.loads(self.socket.recv()))

    def wait_for(self, expression, seconds=60):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.evaluate(expression):
                return True
            time.sleep(0.1)
        raise TimeoutError(f"{expression} not true within {seconds} s; console: {self.console}")

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        pathlib.Path(path).write_bytes(base64.b64decode(data))

    def click(self, x, y, touch=False):
        if touch:
            for kind in ("touchStart", "touchEnd"):
                points = [{"x": x, "y": y}] if kind == "touchStart" else []
                self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)
            return
        # A pointer comes to a place before it presses there.
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        # (The page reads which buttons are down from `buttons`, not from `button`.)
        for kind, buttons in (("mousePressed", 1), ("mouseReleased", 0)):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      buttons=buttons, clickCount=1)

    def drag(self, start, end, touch=False, steps=10):
        """A press at START (x, y), moved in steps to END and let go there, by a finger or the
        mouse."""
        points = [(start[0] + (end[0] - start[0]) * i / steps,
                   start[1] + (end[1] - start[1]) * i / steps) for i in range(steps + 1)]
        if touch:
            for i, (x, y) in enumerate(points):
                self.call("Input.dispatchTouchEvent", type="touchMove" if i else "touchStart",
                          touchPoints=[{"x": x, "y": y}])
            self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
            return
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=start[0], y=start[1])
        self.call("Input.dispatchMouseEvent", type="mousePressed", x=start[0], y=start[1],
                  button="left", buttons=1, clickCount=1)
        for x, y in points[1:]:
            self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y, button="left",
                      buttons=1)
        self.call("Input.dispatchMouseEvent", type="mouseReleased", x=end[0], y=end[1],
                  button="left", buttons=0, clickCount=1)

    def type_digits(self, digits):
        for digit in digits:
            key = {"key": digit, "code": "Digit" + digit, "windowsVirtualKeyCode": ord(digit)}
            self.call("Input.dispatchKeyEvent", type="keyDown", text=digit, **key)
            self.call("Input.dispatchKeyEvent", type="keyUp", **key)

    def press(self, key):
        """One key pressed and let go: a character, or a name of the DOM's ("Escape", "Tab",
        "Enter", "ArrowUp")."""
        codes = {"Escape": 27, "Tab": 9, "Enter": 13, "ArrowUp": 38, "ArrowDown": 40}
        text = {"Enter": "\r", "Tab": ""}.get(key, key if len(key) == 1 else "")
        names = {"key": key, "windowsVirtualKeyCode": codes.get(key, ord(key.upper()[0])),
                 "code": key if len(key) > 1 else
                 ("Digit" + key if key.isdigit() else "Key" + key.upper())}
        self.call("Input.dispatchKeyEvent", type="keyDown", text=text, **names)
        self.call("Input.dispatchKeyEvent", type="keyUp", **names)

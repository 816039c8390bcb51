# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later

"""Drives WebKitGTK's MiniBrowser (Safari's engine) through Debian's WebKitWebDriver and selenium,
on the X display it is given, with a home of its own: opens a page, evaluates script in it,
clicks at points, presses keys, takes screenshots and collects what the page reports as errors
once it has loaded. The same calls as devtools.Browser's. What a page reports while it starts
comes from startup_errors, which runs MiniBrowser without the driver: a browser the driver
starts writes nothing of its console anywhere."""
import pathlib
import re
import shutil
import socket
import subprocess
import tempfile
import time

import urllib3

from devtools import private_environment
from selenium import webdriver
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.webkitgtk.options import Options

MINIBROWSER = next(pathlib.Path("/usr/lib").glob("*/webkit2gtk-4.*/MiniBrowser"), None)
KEYS = {"Escape": Keys.ESCAPE, "Tab": Keys.TAB, "Enter": Keys.ENTER, "ArrowUp": Keys.ARROW_UP,
        "ArrowDown": Keys.ARROW_DOWN}


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Browser:
    # WebKitGTK's driver has no touch.
    touch = False

    def __init__(self, width=1024, height=768):
        self.home = tempfile.mkdtemp(prefix="miltoka-webkit-")
        self.log = pathlib.Path(self.home) / "browser.log"
        options = Options()
        options.binary_location = str(MINIBROWSER)
        options.add_argument("--automation")
        options.add_argument("--enable-write-console-messages-to-stdout=true")
        port = free_port()
        with open(self.log, "wb") as log:
            self.process = subprocess.Popen(["WebKitWebDriver", f"--port={port}"],
                                            env=private_environment(self.home), stdout=log,
                                            stderr=subprocess.STDOUT)
        for _ in range(100):
            try:
                self.driver = webdriver.Remote(f"http://127.0.0.1:{port}", options=options)
                break
            except urllib3.exceptions.MaxRetryError:
                time.sleep(0.1)
        else:
            raise TimeoutError("WebKitWebDriver does not answer")
        self.driver.set_window_size(width, height)

    @property
    def errors(self):
        """The page's console errors and uncaught exceptions and rejections since it loaded."""
        return self.evaluate("globalThis.reportedErrors || []")

    def close(self):
        try:
            self.driver.quit()
        finally:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
            shutil.rmtree(self.home, ignore_errors=True)

    def evaluate(self, expression):
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            f"Promise.resolve(({expression})).then(done, e => done({{ error: String(e) }}));")

    def open(self, url):
        self.driver.get(url)
        self.driver.execute_script("""
            globalThis.reportedErrors = [];
            addEventListener('error', event => reportedErrors.push(String(event.message)));
            addEventListener('unhandledrejection',
                             event => reportedErrors.push('rejection: ' + event.reason));
            const error = console.error.bind(console);
            console.error = (...texts) => { reportedErrors.push(texts.join(' ')); error(...texts); };
        """)

    def wait_for(self, expression, seconds=60):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.evaluate(expression):
                return True
            time.sleep(0.1)
        raise TimeoutError(f"{expression} not true within {seconds} s; errors: {self.errors}")

    def screenshot(self, path):
        self.driver.save_screenshot(str(path))

    def click(self, x, y, touch=False):
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(int(x), int(y)).pointer_down().pointer_up()
        actions.perform()

    def press(self, key):
        ActionChains(self.driver).send_keys(KEYS.get(key, key)).perform()

    def type_digits(self, digits):
        for digit in digits:
            self.press(digit)


def startup_errors(url, seconds=15):
    """What the page reports as errors in its first seconds, in a MiniBrowser of its own that
    writes its console out (to its standard error, as it turns out)."""
    home = tempfile.mkdtemp(prefix="miltoka-webkit-")
    try:
        run = subprocess.run(
            ["timeout", str(seconds), str(MINIBROWSER),
             "--enable-write-console-messages-to-stdout=true", url],
            env=private_environment(home),
            capture_output=True, text=True, errors="replace")
        return [line for line in (run.stdout + run.stderr).splitlines()
                if re.search(r"CONSOLE (\w+ )?ERROR", line)]
    finally:
        shutil.rmtree(home, ignore_errors=True)

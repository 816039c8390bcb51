# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later

"""Drives WebKitGTK's MiniBrowser (Safari's engine) through Debian's WebKitWebDriver and selenium,
on the X display it is given, with a home of its own: opens a page, evaluates script in it,
clicks at points, presses keys, takes screenshots and collects what the page reports as errors,
which the browser writes to its standard output. The same calls as devtools.Browser's."""
import os
import pathlib
import re
import shutil
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.webkitgtk.options import Options
from selenium.webdriver.webkitgtk.service import Service

MINIBROWSER = next(pathlib.Path("/usr/lib").glob("*/webkit2gtk-4.*/MiniBrowser"), None)
KEYS = {"Escape": Keys.ESCAPE, "Tab": Keys.TAB, "Enter": Keys.ENTER, "ArrowUp": Keys.ARROW_UP,
        "ArrowDown": Keys.ARROW_DOWN}


class Browser:
    # WebKitGTK's driver has no touch.
    touch = False

    def __init__(self, width=1024, height=768):
        self.home = tempfile.mkdtemp(prefix="miltoka-webkit-")
        self.log = pathlib.Path(self.home) / "browser.log"
        home = {"HOME": self.home, "XDG_CACHE_HOME": f"{self.home}/cache",
                "XDG_CONFIG_HOME": f"{self.home}/config", "XDG_DATA_HOME": f"{self.home}/data"}
        options = Options()
        options.binary_location = str(MINIBROWSER)
        options.add_argument("--automation")
        options.add_argument("--enable-write-console-messages-to-stdout=true")
        service = Service(executable_path="WebKitWebDriver", log_path=str(self.log),
                          env={**os.environ, **home})
        self.driver = webdriver.WebKitGTK(options=options, service=service)
        self.driver.set_window_size(width, height)

    @property
    def errors(self):
        """The page's console errors and uncaught exceptions and rejections so far."""
        text = self.log.read_text(errors="replace") if self.log.exists() else ""
        return [line for line in text.splitlines() if re.search(r"CONSOLE \w+ ERROR", line)]

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.home, ignore_errors=True)

    def evaluate(self, expression):
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            f"Promise.resolve(({expression})).then(done, e => done({{ error: String(e) }}));")

    def open(self, url):
        self.driver.get(url)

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

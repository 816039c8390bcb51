# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the AT-SPI test drivers share: finding the program among the desktop's applications,
and walking its accessible tree."""
import time

import pyatspi


def find_application(name, timeout):
    """The application of this name once it shows its window, or None after TIMEOUT seconds."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name and app.childCount > 0:
                return app
        time.sleep(0.2)
    return None


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)

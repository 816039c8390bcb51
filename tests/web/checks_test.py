#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
"""The test programs built for the browser (scripts/build-web.sh --checks), each run in headless
chromium on a page of its own: what it writes is shown, and a program fails when it does not end,
ends with a code other than 0, aborts, or closes without a QtTest "Totals:" line of passes and no
failures.

Usage: checks_test.py URL PROGRAM...   (URL: where build-web/tests-web/ is served)
"""
import re
import sys
import time

import websocket

from devtools import Browser

url, programs = sys.argv[1], sys.argv[2:]
# Far longer than the slowest program takes here, which is two seconds.
time_limit = 120


def run(program):
    """What the program wrote, its exit code (None if it did not end) and why it crashed, with
    the exceptions the page met. It runs its tests without giving the page control back, so the
    page answers only once they have ended; a browser of its own is closed however it ends."""
    browser = Browser()
    try:
        # Focused, as a page the child uses is: the clipboard is written only from one.
        browser.call("Emulation.setFocusEmulationEnabled", enabled=True)
        browser.open(f"{url}checks.html?{program}")
        deadline = time.monotonic() + time_limit
        state = {}
        while time.monotonic() < deadline:
            try:
                state = browser.evaluate("globalThis.checkRun") or {}
            except websocket.WebSocketTimeoutException:
                continue
            if state.get("exit") is not None or state.get("crash") is not None:
                break
            time.sleep(0.2)
        exceptions = [line for line in browser.console if line.startswith("exception:")]
        # What a program that never ended wrote reached the console only.
        output = state.get("output") or [line for line in browser.console
                                          if not line.startswith("exception:")]
        return output, state.get("exit"), state.get("crash"), exceptions
    finally:
        browser.close()


failures = []
for program in programs:
    output, code, crash, exceptions = run(program)
    print(f"--- {program}")
    print("\n".join(output))
    totals = next((line for line in reversed(output) if line.startswith("Totals:")), "")
    counts = re.match(r"Totals: (\d+) passed, (\d+) failed", totals)
    problems = []
    if crash is not None:
        problems.append(f"crashed: {crash}")
    elif code is None:
        problems.append(f"did not end within {time_limit} s")
    elif code != 0:
        problems.append(f"exit code {code}")
    if not counts or int(counts.group(1)) == 0 or int(counts.group(2)) != 0:
        problems.append("no Totals line of passes and no failures")
    problems += exceptions
    print(f"FAIL  {program}: " + "; ".join(problems) if problems else f"PASS  {program}")
    failures += [program] * bool(problems)
print(f"{len(programs) - len(failures)} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)

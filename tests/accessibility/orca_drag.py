# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later

"""The long hand turned in practice mode by xdotool's pointer, for a screen reader to tell the
new time once the hand is let go."""
import math
import re
import subprocess
import time

import pyatspi

from atspi_reach import walk


def turn_long_hand(app, minutes):
    """Turns the long hand on by the given minutes (less than an hour) and returns the time the
    face then tells, as "3じ 39ふん"."""
    face = next(n for n in walk(app) if n.name == "とけい" and n.getRole() == pyatspi.ROLE_IMAGE)
    hour, minute = map(int, re.match(r"(\d+)じ (\d+)ふん", face.description).groups())
    extents = face.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    # The face is the rim, whose centre is the hands' pivot.
    centre = (extents.x + extents.width / 2, extents.y + extents.height / 2)

    def on_dial(at):
        angle = math.radians(at * 6 - 90)
        return [str(round(centre[0] + 100 * math.cos(angle))),
                str(round(centre[1] + 100 * math.sin(angle)))]

    script = ["mousemove", *on_dial(minute), "sleep", "0.2", "mousedown", "1"]
    for step in range(1, minutes + 1):
        script += ["mousemove", *on_dial(minute + step), "sleep", "0.05"]
    subprocess.run(["xdotool", *script, "mouseup", "1"], check=True)
    time.sleep(1)
    if minute + minutes >= 60:
        hour = hour % 12 + 1
    return "%dじ %dふん" % (hour, (minute + minutes) % 60)

// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "displayanswers.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

bool set(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Whether Qt will take its platform from somewhere else than DISPLAY: a Wayland compositor, a
// platform other than X11's chosen in the environment, or Qt's own options for the platform
// and the display, which it reads itself.
bool elsewhere(int argc, const char* const argv[]) {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (set("WAYLAND_DISPLAY") || (platform && *platform && std::strncmp(platform, "xcb", 3) != 0))
        return true;
    for (int i = 1; i < argc; ++i)
        for (const char* option : {"-platform", "--platform", "-display", "--display"})
            if (std::strcmp(argv[i], option) == 0)
                return true;
    return false;
}

} // namespace

std::string displayNotAnswering(int argc, const char* const argv[]) {
    if (!set("DISPLAY") || elsewhere(argc, argv))
        return {};
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (answers)
        return {};
    // The name as it is, but on one line.
    std::string name = std::getenv("DISPLAY");
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return "ミルトカには グラフィカルな デスクトップが 必要ですが、見つかりません（DISPLAY の " +
           name +
           " が こたえません）。 / ミルトカ needs a graphical desktop, and none was found (DISPLAY "
           "names " +
           name + ", which does not answer).\n";
}

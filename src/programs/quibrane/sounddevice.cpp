// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sounddevice.h"

#include <sys/stat.h>

#include <cstdlib>

namespace quibrane {

// Finds the sound server's address and opens the output for one sound, trying the server first and
// ALSA second. The address also decides how a double failure is reported.
std::string soundServerAddress() {
    const char* named = std::getenv("PULSE_SERVER");
    if (named && *named)
        return named;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return {};
    const std::string socket = std::string(runtime) + "/pulse/native";
    struct stat status;
    // Only a socket at that path counts, and nothing connects to it here: one left behind by an
    // ended server still gives an address, and opening it then fails.
    return stat(socket.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) ? "unix:" + socket : "";
}

std::unique_ptr<SoundDevice> openSoundOutput(SoundFormat format, SoundStatus& status) {
    const std::string server = soundServerAddress();
    std::string serverError;
    if (!server.empty())
        if (auto stream = openSoundServer(server, format, serverError))
            return stream;
    std::string alsaError;
    bool missing = false;
    if (auto stream = openAlsaDevice(format, alsaError, missing))
        return stream;
    // A server address outranks a missing ALSA device: with both, the state is ServerUnreachable,
    // not NoOutput. The status is written only on failure.
    status.state = !server.empty() ? SoundState::ServerUnreachable
                   : missing       ? SoundState::NoOutput
                                   : SoundState::DeviceUnusable;
    status.detail = server.empty() ? "no sound server runs, and " + alsaError
                                   : serverError + ", and " + alsaError;
    return nullptr;
}

} // namespace quibrane

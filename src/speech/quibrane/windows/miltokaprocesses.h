// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <windows.h>

#include <vector>

// The ミルトカ programs (miltoka.exe, from any folder) running in this desktop session, held
// open so that their ends can be waited for: the speech program that a ミルトカ started lives
// as long as any of them.
namespace quibrane {

class MiltokaProcesses {
public:
    MiltokaProcesses() = default;
    ~MiltokaProcesses();
    MiltokaProcesses(const MiltokaProcesses&) = delete;
    MiltokaProcesses& operator=(const MiltokaProcesses&) = delete;

    // Looks for them afresh; false when none runs.
    bool find();
    // Their handles, to wait on: at most as many as one wait takes beside the window's messages.
    const std::vector<HANDLE>& handles() const { return handles_; }

private:
    void close();

    std::vector<HANDLE> handles_;
};

} // namespace quibrane

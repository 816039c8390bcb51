// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "miltokaprocesses.h"

#include <tlhelp32.h>

namespace quibrane {

MiltokaProcesses::~MiltokaProcesses() {
    close();
}

bool MiltokaProcesses::find() {
    // Drops the handles of the previous look: that of an ended process stays signalled and would
    // wake the message loop again and again.
    close();
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    // Stops at 63 handles, since MAXIMUM_WAIT_OBJECTS is 64 and MsgWaitForMultipleObjects() needs
    // one place for the message queue.
    for (BOOL more = Process32FirstW(snapshot, &entry);
         more && handles_.size() < MAXIMUM_WAIT_OBJECTS - 1;
         more = Process32NextW(snapshot, &entry)) {
        DWORD processSession = 0;
        if (lstrcmpiW(entry.szExeFile, L"miltoka.exe") != 0 ||
            !ProcessIdToSessionId(entry.th32ProcessID, &processSession) ||
            processSession != session)
            continue;
        // SYNCHRONIZE is the one right a wait needs. A process that cannot be opened is left out
        // and so does not count as running.
        if (HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, entry.th32ProcessID))
            handles_.push_back(process);
    }
    CloseHandle(snapshot);
    return !handles_.empty();
}

void MiltokaProcesses::close() {
    for (HANDLE process : handles_)
        CloseHandle(process);
    handles_.clear();
}

} // namespace quibrane

// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// The folder where the launchers of one display and user meet: a lock, for taking turns to
// find, start and end the speech program, and a file for each launcher whose ミルトカ runs,
// named by its process number. Only a folder of the user's own is trusted; without one, no
// turns are taken and no other launcher is seen. The last launcher to go takes the folder away.
class Meeting {
public:
    Meeting();
    ~Meeting();
    Meeting(const Meeting&) = delete;
    Meeting& operator=(const Meeting&) = delete;

    // Waits for the other launchers' turns to end; a signal ends the wait.
    void takeTurn();
    void endTurn();

    void join();
    void leave();

    // Whether another launcher's ミルトカ runs; the files of launchers that have gone go too.
    bool othersRemain();

private:
    // Makes the folder where needed and opens its lock; false when no folder can be trusted.
    bool open();
    // Whether the lock file that lock_ holds is still the folder's: the last launcher to go
    // may have removed it while this one waited for it.
    bool lockInPlace() const;
    std::string own() const;
    std::string lockPath() const;

    std::string folder_;
    int lock_ = -1;
};

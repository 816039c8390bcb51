// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "meeting.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

// Coordinates launchers through a shared folder: flock on its lock file serialises turns, and
// files named by process number show who is present. The constructor settles the path and opens
// the lock; an empty folder_ makes join, leave and othersRemain do nothing. Those three take no
// lock themselves, so they are serialised only between takeTurn and endTurn.
Meeting::Meeting() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    // A slash would split the name into nested folders, which a single mkdir cannot make:
    // "/tmp/x:0" becomes "_tmp_x:0".
    for (char& c : display)
        if (c == '/')
            c = '_';
    folder_ = std::string(runtime && *runtime ? runtime : "/tmp") + "/miltoka-launchers-" +
              std::to_string(geteuid()) + "-" + display;
    if (!open())
        folder_.clear();
}

Meeting::~Meeting() {
    if (lock_ < 0)
        return;
    flock(lock_, LOCK_EX);
    // The last to go: no launcher's file is left, this one's included.
    struct stat joined;
    // othersRemain skips this process, so its own file is looked for separately.
    if (lockInPlace() && !othersRemain() && stat(own().c_str(), &joined) != 0) {
        // The lock goes first, since rmdir removes only an empty folder.
        unlink(lockPath().c_str());
        rmdir(folder_.c_str());
    }
    close(lock_);
}

bool Meeting::open() {
    // The result is ignored because the folder may already exist; lstat then judges what is there,
    // without following a symbolic link.
    mkdir(folder_.c_str(), 0700);
    struct stat folder;
    if (lstat(folder_.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode) ||
        folder.st_uid != geteuid() || (folder.st_mode & 022) != 0)
        return false;
    lock_ = ::open(lockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    return true;
}

bool Meeting::lockInPlace() const {
    struct stat held, named;
    return fstat(lock_, &held) == 0 && stat(lockPath().c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

void Meeting::takeTurn() {
    while (lock_ >= 0) {
        // A failed flock, as after a signal, returns without the turn. A lock on a removed file is
        // dropped and the folder and lock are made anew.
        if (flock(lock_, LOCK_EX) != 0 || lockInPlace())
            return;
        close(lock_);
        lock_ = -1;
        open();
    }
}

void Meeting::endTurn() {
    if (lock_ >= 0)
        flock(lock_, LOCK_UN);
}

void Meeting::join() {
    if (!folder_.empty())
        close(::open(own().c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
}

void Meeting::leave() {
    if (!folder_.empty())
        unlink(own().c_str());
}

bool Meeting::othersRemain() {
    DIR* users = folder_.empty() ? nullptr : opendir(folder_.c_str());
    if (!users)
        return false;
    bool remain = false;
    while (const dirent* user = readdir(users)) {
        char* end = nullptr;
        const long pid = std::strtol(user->d_name, &end, 10);
        // "lock", "." and ".." parse as 0 and are passed over.
        if (pid <= 0 || *end != '\0' || pid == long(getpid()))
            continue;
        // Signal 0 only probes; EPERM still means that the process exists.
        if (kill(pid_t(pid), 0) == 0 || errno == EPERM)
            remain = true;
        else
            unlink((folder_ + "/" + user->d_name).c_str());
    }
    closedir(users);
    return remain;
}

std::string Meeting::own() const {
    return folder_ + "/" + std::to_string(getpid());
}

std::string Meeting::lockPath() const {
    return folder_ + "/lock";
}

// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "workfolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Where the folder may go, in the order tried.
std::vector<std::string> workParents() {
    std::vector<std::string> parents;
    for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"})
        if (const char* value = std::getenv(variable); value && *value)
            parents.emplace_back(value);
    parents.emplace_back("/tmp");
    return parents;
}

// The folders of speech programs that ended without removing them (killed, say) are removed:
// their names carry their process's number. Only this user's folders are touched, and nothing
// in them is followed.
void removeLeftFolders(const std::string& parent) {
    DIR* folders = opendir(parent.c_str());
    if (!folders)
        return;
    while (const dirent* entry = readdir(folders)) {
        const std::string name = entry->d_name;
        char* end = nullptr;
        const long pid =
            name.rfind("quibrane-", 0) == 0 ? std::strtol(name.c_str() + 9, &end, 10) : 0;
        if (pid <= 0 || *end != '-' || pid == long(getpid()) ||
            !(kill(pid_t(pid), 0) != 0 && errno == ESRCH))
            continue;
        const std::string path = parent + "/" + name;
        struct stat folder;
        const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (fstat(fd, &folder) == 0 && folder.st_uid == geteuid()) {
            if (DIR* files = fdopendir(dup(fd))) {
                while (const dirent* file = readdir(files))
                    if (std::strcmp(file->d_name, ".") != 0 &&
                        std::strcmp(file->d_name, "..") != 0 && unlinkat(fd, file->d_name, 0) != 0)
                        unlinkat(fd, file->d_name, AT_REMOVEDIR);
                closedir(files);
            }
            rmdir(path.c_str());
        }
        close(fd);
    }
    closedir(folders);
}

} // namespace

std::string makeWorkDirectory() {
    for (const std::string& parent : workParents()) {
        removeLeftFolders(parent);
        std::string pattern = parent + "/quibrane-" + std::to_string(getpid()) + "-XXXXXX";
        if (!mkdtemp(pattern.data()))
            continue; // read-only, say, or not there
        // Made by this call, so ours alone; checked all the same before anything is written.
        struct stat folder;
        if (lstat(pattern.c_str(), &folder) == 0 && S_ISDIR(folder.st_mode) &&
            folder.st_uid == geteuid() && (folder.st_mode & 077) == 0)
            return pattern;
        rmdir(pattern.c_str());
    }
    return {};
}

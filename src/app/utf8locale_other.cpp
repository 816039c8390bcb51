// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "utf8locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

void ensureUtf8CharacterType() {
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0)
        return;
    // LC_ALL overrides LC_CTYPE, so a non-UTF-8 LC_ALL has to go itself.
    const char* all = std::getenv("LC_ALL");
    setenv(all && *all ? "LC_ALL" : "LC_CTYPE", "C.UTF-8", 1);
    std::setlocale(LC_ALL, "");
}

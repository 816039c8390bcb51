# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later

# The same sources make the same files in any folder: the compiler writes the paths of the
# sources, of the build and of Open JTalk's sources (in the cache of whoever builds) relative
# to where they are, in messages and debugging information alike.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.
                        -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
    if(MILTOKA_SPEECH_ENGINE_SOURCE)
        add_compile_options(-ffile-prefix-map=${MILTOKA_SPEECH_ENGINE_SOURCE}=speech-engine)
    endif()
endif()

# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later

# Open JTalk, for the speech program to hold in its own process: its text analysis and the
# hts_engine synthesiser, built from Debian's source packages open-jtalk and htsengine, which
# scripts/speech-engine-source.sh unpacks into MILTOKA_SPEECH_ENGINE_SOURCE. The same sources
# build for Linux and for Windows.
enable_language(C)

set(MILTOKA_SPEECH_ENGINE_SOURCE "" CACHE PATH
    "The folder holding Debian's open-jtalk and htsengine sources (scripts/speech-engine-source.sh)")
set(open_jtalk "${MILTOKA_SPEECH_ENGINE_SOURCE}/open-jtalk")
set(hts_engine "${MILTOKA_SPEECH_ENGINE_SOURCE}/htsengine")
if(NOT EXISTS "${open_jtalk}/text2mecab/text2mecab.c" OR NOT EXISTS "${hts_engine}/lib/HTS_engine.c")
    message(FATAL_ERROR
        "Open JTalk's sources are not in MILTOKA_SPEECH_ENGINE_SOURCE (\"${MILTOKA_SPEECH_ENGINE_SOURCE}\"): "
        "scripts/setup.sh fetches them from Debian and passes the folder; or give "
        "-DMILTOKA_SPEECH_ENGINE_SOURCE=\"$(bash scripts/speech-engine-source.sh)\".")
endif()

# The synthesiser's inner loops are the speech program's whole delay: built for speed, as the
# package's own build does not. Its sound output is not used.
file(GLOB hts_sources "${hts_engine}/lib/HTS_*.c")
add_library(htsengine STATIC ${hts_sources})
target_include_directories(htsengine SYSTEM PUBLIC "${hts_engine}/include")
target_compile_definitions(htsengine PRIVATE AUDIO_PLAY_NONE)
target_compile_options(htsengine PRIVATE -O3 -w)
if(NOT WIN32)
    target_link_libraries(htsengine PUBLIC m)
endif()

# The text analysis: MeCab with Open JTalk's dictionary format, and the stages that turn its
# words into the voice's labels. Its build's config.h, for what the compiler has.
include(CheckIncludeFile)
set(mecab_headers dirent.h fcntl.h stdint.h string.h sys/mman.h sys/stat.h sys/types.h unistd.h
    windows.h)
set(mecab_config "")
foreach(header ${mecab_headers})
    string(MAKE_C_IDENTIFIER "HAVE_${header}" have)
    string(TOUPPER "${have}" have)
    check_include_file(${header} ${have})
    if(${have})
        string(APPEND mecab_config "#define ${have} 1\n")
    endif()
endforeach()
if(HAVE_SYS_MMAN_H)
    string(APPEND mecab_config "#define HAVE_MMAP 1\n")
endif()
string(APPEND mecab_config "#define HAVE_GETENV 1\n")
file(CONFIGURE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/openjtalk/config.h" CONTENT "${mecab_config}")

set(open_jtalk_stages text2mecab mecab2njd njd njd_set_pronunciation njd_set_digit
    njd_set_accent_phrase njd_set_accent_type njd_set_unvoiced_vowel njd_set_long_vowel
    njd2jpcommon jpcommon)
set(open_jtalk_sources "")
set(open_jtalk_includes "${open_jtalk}/mecab/src")
foreach(stage ${open_jtalk_stages})
    file(GLOB stage_sources "${open_jtalk}/${stage}/*.c")
    list(APPEND open_jtalk_sources ${stage_sources})
    list(APPEND open_jtalk_includes "${open_jtalk}/${stage}")
endforeach()
file(GLOB mecab_sources "${open_jtalk}/mecab/src/*.cpp")
list(FILTER mecab_sources EXCLUDE REGEX "mecab-dict-index\\.cpp$")

add_library(openjtalk STATIC ${open_jtalk_sources} ${mecab_sources})
target_include_directories(openjtalk SYSTEM PUBLIC ${open_jtalk_includes})
target_include_directories(openjtalk PRIVATE "${CMAKE_CURRENT_BINARY_DIR}/openjtalk")
target_compile_definitions(openjtalk PRIVATE
    HAVE_CONFIG_H CHARSET_UTF_8 DIC_VERSION=102 MECAB_USE_UTF8_ONLY
    MECAB_DEFAULT_RC="dummy" MECAB_DEFAULT_CHARSET="UTF-8" PACKAGE="open_jtalk" VERSION="1.11")
target_compile_options(openjtalk PRIVATE -w)
# MeCab speaks mingw's dialect on Windows (_stdcall).
set_target_properties(openjtalk PROPERTIES CXX_EXTENSIONS ON)
target_link_libraries(openjtalk PUBLIC htsengine)

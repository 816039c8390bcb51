# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later

# Debian's hardening, the flags dpkg-buildflags gives every package, for the package and every
# other build alike: fortified C library calls, stack protection, position-independent
# executables, and relocations made read-only and bound at start. The compiler's version stamp
# (.comment) is left out of what is compiled here.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Debian's flags are for its own, ELF, binaries: mingw-w64 would need its libssp besides, and
# WebAssembly has no stack guard to link.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND UNIX AND NOT APPLE AND NOT EMSCRIPTEN)
    foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection -fno-ident)
        string(MAKE_C_IDENTIFIER "have${flag}" known)
        check_cxx_compiler_flag(${flag} ${known})
        if(${known})
            add_compile_options(${flag})
        endif()
    endforeach()
    # Fortification needs optimisation, and gets in the way of the sanitizers' own checks.
    if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
        add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
    endif()
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()

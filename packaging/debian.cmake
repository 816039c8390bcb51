# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package, built from the same install as `cmake --install`:
#   cpack -G DEB        (in the build folder) makes miltoka_<version>_<arch>.deb
# Shared-library dependencies are computed from the binaries (the sound server's library and
# ALSA's among them, which the speech program plays through); the fonts the window's fonts map
# to and a speech engine are added, and the better Japanese voice is recommended.
if(NOT MILTOKA_X11)
    return()
endif()

# Debian wants the copyright and a compressed changelog in the package's doc folder.
set(changelog_gz ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/packaging
    COMMAND gzip -9nc ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog > ${changelog_gz}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog
    COMMENT "Compressing the package's changelog")
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/copyright ${changelog_gz}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(manual_pages)
foreach(program miltoka miltoka-launcher quibrane)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/packaging/${program}.1)
    set(page ${source}.gz)
    configure_file(${CMAKE_CURRENT_SOURCE_DIR}/packaging/man/${program}.1.in ${source} @ONLY)
    add_custom_command(OUTPUT ${page}
        COMMAND gzip -9nc ${source} > ${page}
        DEPENDS ${source}
        COMMENT "Compressing the manual page of ${program}")
    list(APPEND manual_pages ${page})
endforeach()
install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
add_custom_target(package_documents ALL DEPENDS ${changelog_gz} ${manual_pages})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME miltoka)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "ミルトカ <miltoka@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "clock-reading lessons and quiz for young children")
set(CPACK_PACKAGE_DESCRIPTION
    "ミルトカ (Miltoka) teaches young children to read an analog clock. The\n"
    "child sets a time with big buttons and watches the hands move, reads the\n"
    "live clock, and takes a ten-question quiz with spoken feedback, a tally of\n"
    "right and wrong answers and a walk-through after each mistake. Everything\n"
    "on screen is Japanese, mostly hiragana. The menu entry starts the speech\n"
    "program quibrane beside it.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The C runtime's start files bring a compiler stamp of their own; Debian's packages go without.
install(CODE "
    foreach(program miltoka miltoka-launcher quibrane)
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\")
    endforeach()")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://miltoka.example.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-ipafont-gothic, fonts-rocknroll, espeak-ng")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "open-jtalk-mecab-naist-jdic, hts-voice-nitech-jp-atr503-m001, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later

find_package(X11 REQUIRED)

# The real window under Xvfb, driven from outside as a person would.
add_executable(closewindow x11/closewindow.cpp)
target_link_libraries(closewindow PRIVATE x11clientwindows)
add_executable(hungspeechwindow x11/hungspeechwindow.cpp)
target_link_libraries(hungspeechwindow PRIVATE X11::X11)
add_test(NAME window_under_xvfb
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/x11/window_test.sh $<TARGET_FILE:miltoka> $<TARGET_FILE:closewindow>
                 $<TARGET_FILE:hungspeechwindow>)
set_tests_properties(window_under_xvfb PROPERTIES TIMEOUT 120)
# The X11 speech bridge with the real speech program, under Xvfb.
add_executable(tst_speech_x11 tst_speech_x11.cpp)
target_link_libraries(tst_speech_x11 PRIVATE Qt6::Test app)
target_compile_definitions(tst_speech_x11 PRIVATE QUIBRANE_PATH="$<TARGET_FILE:quibrane>")
add_test(NAME tst_speech_x11
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/x11/run_under_xvfb.sh $<TARGET_FILE:tst_speech_x11>)
set_tests_properties(tst_speech_x11 PROPERTIES TIMEOUT 120)
add_test(NAME tst_speech_x11_exit_during_flood
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/x11/run_under_xvfb.sh $<TARGET_FILE:tst_speech_x11>
                 exitButtonEndsProgramDuringFlood)
set_tests_properties(tst_speech_x11_exit_during_flood PROPERTIES
    ENVIRONMENT "MILTOKA_ENDING_TEST=1" TIMEOUT 60)

# Windows of the program destroyed by another client, both ways of waiting.
add_executable(tst_destroyedwindows_x11 tst_destroyedwindows_x11.cpp)
target_link_libraries(tst_destroyedwindows_x11 PRIVATE Qt6::Test app X11::X11)
add_test(NAME tst_destroyedwindows_x11
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/x11/run_under_xvfb.sh
                 $<TARGET_FILE:tst_destroyedwindows_x11>)
set_tests_properties(tst_destroyedwindows_x11 PROPERTIES TIMEOUT 60)

# The hands turned by xdotool's pointer on a real X server.
add_executable(tst_handdrag_x11 tst_handdrag_x11.cpp)
target_link_libraries(tst_handdrag_x11 PRIVATE Qt6::Test app)
target_compile_definitions(tst_handdrag_x11 PRIVATE XDOTOOL="${XDOTOOL}")
add_test(NAME tst_handdrag_x11
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/x11/run_under_xvfb.sh $<TARGET_FILE:tst_handdrag_x11>)
set_tests_properties(tst_handdrag_x11 PROPERTIES TIMEOUT 120)

# The scripts and the window test with no locale at all, as on a freshly installed system. A
# sanitized build's options, if the environment had them when this was configured, pass on.
set(cleared_environment env -i PATH=/usr/bin:/bin)
foreach(option ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS)
    if(DEFINED ENV{${option}})
        list(APPEND cleared_environment "${option}=$ENV{${option}}")
    endif()
endforeach()
add_test(NAME window_under_xvfb_without_locale
         COMMAND ${cleared_environment} HOME=${CMAKE_CURRENT_BINARY_DIR}/home-window
                 ${CMAKE_CURRENT_SOURCE_DIR}/x11/window_test.sh $<TARGET_FILE:miltoka> $<TARGET_FILE:closewindow>
                 $<TARGET_FILE:hungspeechwindow>)
set_tests_properties(window_under_xvfb_without_locale PROPERTIES TIMEOUT 120)
find_program(IMPORT import)
if(IMPORT)
    add_test(NAME screenshot_without_locale
             COMMAND ${cleared_environment} HOME=${CMAKE_CURRENT_BINARY_DIR}/home-screenshot
                     SCREENSHOT_DELAY=0.3
                     bash ${CMAKE_SOURCE_DIR}/scripts/screenshot.sh $<TARGET_FILE:miltoka>
                     ${CMAKE_CURRENT_BINARY_DIR}/screenshot_without_locale.png)
    set_tests_properties(screenshot_without_locale PROPERTIES TIMEOUT 60)
endif()

# The launcher, and an install into a temporary prefix, both on a real X server.
add_test(NAME launcher
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/launcher_test.sh
                 $<TARGET_FILE:miltoka-launcher> $<TARGET_FILE:quibrane>)
set_tests_properties(launcher PROPERTIES TIMEOUT 120)
add_test(NAME install_into_prefix
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/install_test.sh ${CMAKE_BINARY_DIR}
                 $<TARGET_FILE:closewindow>)
set_tests_properties(install_into_prefix PROPERTIES TIMEOUT 120)

# The speech program as hostile senders treat it, with stand-ins for its engines, and a program
# that takes the clipboard from the sender.
add_executable(clipboardintruder x11/clipboardintruder.cpp)
target_link_libraries(clipboardintruder PRIVATE X11::X11 X11::Xfixes)
add_executable(tst_quibrane_x11 tst_quibrane_x11.cpp)
target_link_libraries(tst_quibrane_x11 PRIVATE Qt6::Test speech x11clientwindows)
target_compile_definitions(tst_quibrane_x11 PRIVATE QUIBRANE_PATH="$<TARGET_FILE:quibrane>"
                           CLIPBOARD_INTRUDER_PATH="$<TARGET_FILE:clipboardintruder>")
add_test(NAME tst_quibrane_x11
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/x11/run_under_xvfb.sh $<TARGET_FILE:tst_quibrane_x11>)
set_tests_properties(tst_quibrane_x11 PROPERTIES TIMEOUT 400)

# Both windows under real window managers, where they are installed (xfwm4 reads its settings
# through a D-Bus session).
find_program(DBUS_RUN_SESSION dbus-run-session)
foreach(manager openbox xfwm4)
    find_program(${manager}_PROGRAM ${manager})
    if(${manager}_PROGRAM AND (DBUS_RUN_SESSION OR manager STREQUAL "openbox"))
        add_test(NAME window_under_${manager}
                 COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/x11/window_manager_test.sh ${manager}
                         $<TARGET_FILE:miltoka> $<TARGET_FILE:closewindow>
                         $<TARGET_FILE:miltoka-launcher> $<TARGET_FILE:quibrane>)
        set_tests_properties(window_under_${manager} PROPERTIES TIMEOUT 120)
    endif()
endforeach()

# What a screen reader reads through AT-SPI, with Debian's own Python and its pyatspi.
find_program(DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(ATSPI_BUS_LAUNCHER at-spi-bus-launcher PATHS /usr/libexec NO_DEFAULT_PATH)
if(DEBIAN_PYTHON AND ATSPI_BUS_LAUNCHER AND DBUS_RUN_SESSION)
    add_test(NAME accessibility_under_xvfb
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/accessibility/atspi_test.sh $<TARGET_FILE:miltoka>
                     ${DEBIAN_PYTHON})
    set_tests_properties(accessibility_under_xvfb PROPERTIES TIMEOUT 120)
endif()

# What the screen reader Orca says as a quiz is played, in a window whose questions are known.
find_program(ORCA orca PATHS /usr/bin NO_DEFAULT_PATH)
if(DEBIAN_PYTHON AND ATSPI_BUS_LAUNCHER AND DBUS_RUN_SESSION AND ORCA)
    add_executable(quizwindow accessibility/quizwindow.cpp)
    target_link_libraries(quizwindow PRIVATE app)
    target_include_directories(quizwindow PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    add_test(NAME orca_under_xvfb
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/accessibility/orca_test.sh
                     $<TARGET_FILE:quizwindow> ${DEBIAN_PYTHON})
    set_tests_properties(orca_under_xvfb PROPERTIES TIMEOUT 400)
endif()

# The tests on X servers run one at a time: run side by side, a program started with a cleared
# environment now and then failed to connect to its own test's server.
get_property(x11_tests DIRECTORY PROPERTY TESTS)
foreach(test IN LISTS x11_tests)
    if(test MATCHES "xvfb|x11|launcher|install_into|window_under|screenshot|accessibility_under|orca_under")
        set_tests_properties(${test} PROPERTIES RESOURCE_LOCK x_server)
    endif()
endforeach()

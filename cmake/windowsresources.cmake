# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later

# What Windows reads from a program file itself: the clock icon the Linux menu shows (drawn from
# its SVG by the build machine's renderpicture, in the sizes Explorer shows, and put together by
# ImageMagick), the version information of Explorer's Details tab, and the manifest
# (packaging/windows/program.manifest).
#   miltoka_windows_resources(TARGET DESCRIPTION)
set(windows_icon ${CMAKE_BINARY_DIR}/windows/miltoka.ico)
set(windows_manifest ${CMAKE_SOURCE_DIR}/packaging/windows/program.manifest)

function(miltoka_windows_icon)
    find_program(MILTOKA_CONVERT convert REQUIRED)
    set(svg ${CMAKE_SOURCE_DIR}/src/app/pictures/miltoka.svg)
    set(folder ${CMAKE_BINARY_DIR}/windows)
    set(commands)
    set(pictures)
    foreach(side 16 24 32 48 64 256)
        list(APPEND commands COMMAND ${MILTOKA_RENDER_PICTURE} ${svg} ${side} ${side} 1
             ${folder}/icon-${side}.png)
        list(APPEND pictures ${folder}/icon-${side}.png)
    endforeach()
    # Without the dates ImageMagick would write into the PNG of the largest size.
    add_custom_command(OUTPUT ${windows_icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        ${commands}
        COMMAND ${MILTOKA_CONVERT} ${pictures} -define png:exclude-chunks=date,time ${windows_icon}
        DEPENDS ${svg}
        COMMENT "Drawing the Windows icon"
        VERBATIM)
    add_custom_target(windows_icon DEPENDS ${windows_icon})
endfunction()

function(miltoka_windows_resources target description)
    if(NOT TARGET windows_icon)
        miltoka_windows_icon()
    endif()
    set(icon ${windows_icon})
    set(manifest ${windows_manifest})
    set(name ${target})
    set(version ${PROJECT_VERSION})
    set(version_numbers "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0")
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/program.rc.in ${rc} @ONLY)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${windows_icon};${windows_manifest}")
    target_sources(${target} PRIVATE ${rc})
    add_dependencies(${target} windows_icon)
endfunction()

# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later

# A library's headers are included as "<folder>/<header>.h" through a folder of the build tree
# that holds a link to the library's own source folder and nothing else. A target sees the
# headers of the libraries it links and no others, so a library that includes a header of one
# it does not link fails to build.
function(miltoka_public_headers target)
    get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    set(root "${CMAKE_BINARY_DIR}/include/${folder}")
    if(NOT IS_SYMLINK "${root}/${folder}")
        file(MAKE_DIRECTORY "${root}")
        file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${root}/${folder}" SYMBOLIC
             RESULT failure)
        if(failure)
            # A Windows account without the right to make links: the sources' root serves,
            # without the check.
            message(STATUS "${target}: no link for its headers (${failure}); not checked")
            target_include_directories(${target} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/..")
            return()
        endif()
    endif()
    target_include_directories(${target} PUBLIC "${root}")
endfunction()

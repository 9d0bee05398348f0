# SPDX-FileCopyrightText: 2026 Brenvik Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Removes every file that the manifest MANIFEST of an install names, then the manifest, so that
# a second run finds nothing to do. Folders are left: others' files may share them. The manifest
# names the files without DESTDIR, so an install into DESTDIR is removed with the same DESTDIR.
if(NOT EXISTS "${MANIFEST}")
    message(STATUS "Nothing to remove: ${MANIFEST} does not exist")
    return()
endif()
file(STRINGS "${MANIFEST}" files)
set(failed "")
foreach(file IN LISTS files)
    set(file "$ENV{DESTDIR}${file}")
    if(IS_SYMLINK "${file}" OR EXISTS "${file}")
        message(STATUS "Removing ${file}")
        file(REMOVE "${file}")
        if(IS_SYMLINK "${file}" OR EXISTS "${file}")
            list(APPEND failed "${file}")
        endif()
    else()
        message(STATUS "Already gone: ${file}")
    endif()
endforeach()
if(failed)
    list(JOIN failed "\n  " failed)
    message(FATAL_ERROR "Could not remove:\n  ${failed}")
endif()
file(REMOVE "${MANIFEST}")

# SPDX-FileCopyrightText: 2026 Brenvik Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Where an installed Lexfold puts its files, in two components, and the Debian packages made
# from them by `cpack -G DEB` in the build directory: lexfold-cli, the lister alone, which needs
# no Qt, and lexfold, the window, which depends on it; each with a package of its debug symbols.
include(GNUInstallDirs)

set(LEXFOLD_ID example.brenvik.Lexfold)
set(data ${PROJECT_SOURCE_DIR}/data)

# The release list of the AppStream metadata is CHANGELOG.md's, so the two cannot disagree: each
# "## VERSION - DATE" heading starts a release and each "- " item (with its indented
# continuation lines) is one point of its notes.
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md changelog ENCODING UTF-8)
set(LEXFOLD_RELEASES "")
set(item "")
set(open_release OFF)
macro(lexfold_end_item)
    if(NOT item STREQUAL "")
        string(REPLACE "&" "&amp;" item "${item}")
        string(REPLACE "<" "&lt;" item "${item}")
        string(REPLACE ">" "&gt;" item "${item}")
        string(APPEND LEXFOLD_RELEASES "          <li>${item}</li>\n")
        set(item "")
    endif()
endmacro()
macro(lexfold_end_release)
    lexfold_end_item()
    if(open_release)
        string(APPEND LEXFOLD_RELEASES "        </ul>\n      </description>\n    </release>\n")
    endif()
endmacro()
foreach(line IN LISTS changelog)
    if(line MATCHES "^## ([0-9.]+) - ([0-9-]+)$")
        lexfold_end_release()
        if(NOT LEXFOLD_RELEASE_DATE)
            set(LEXFOLD_RELEASE_DATE ${CMAKE_MATCH_2})
            if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
                message(FATAL_ERROR "CHANGELOG.md begins with ${CMAKE_MATCH_1}, "
                                    "the project is ${PROJECT_VERSION}")
            endif()
        endif()
        string(APPEND LEXFOLD_RELEASES
               "    <release version=\"${CMAKE_MATCH_1}\" date=\"${CMAKE_MATCH_2}\">\n"
               "      <description>\n        <ul>\n")
        set(open_release ON)
    elseif(open_release AND line MATCHES "^- (.*)$")
        lexfold_end_item()
        set(item "${CMAKE_MATCH_1}")
    elseif(open_release AND NOT item STREQUAL "" AND line MATCHES "^  +(.*)$")
        string(APPEND item " ${CMAKE_MATCH_1}")
    endif()
endforeach()
lexfold_end_release()
string(STRIP "${LEXFOLD_RELEASES}" LEXFOLD_RELEASES)

set(cli COMPONENT lexfold-cli)
set(gui COMPONENT lexfold)
set(packages lexfold-cli)

install(TARGETS lexfold-list RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} ${cli})
install(FILES ${data}/completion/lexfold-list
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions ${cli})
set(man_programs lexfold-list)

if(LEXFOLD_BUILD_GUI)
    list(APPEND packages lexfold)
    list(APPEND man_programs lexfold)
    install(TARGETS lexfold RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} ${gui})
    install(FILES ${data}/${LEXFOLD_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
            ${gui})
    configure_file(${data}/${LEXFOLD_ID}.metainfo.xml.in
                   ${PROJECT_BINARY_DIR}/${LEXFOLD_ID}.metainfo.xml @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/${LEXFOLD_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo ${gui})
    # In the system's data folders a service menu needs no executable bit; only the user's own do.
    install(FILES ${data}/servicemenus/${LEXFOLD_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/kio/servicemenus ${gui})
    install(FILES ${data}/icons/${LEXFOLD_ID}.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps ${gui})
    foreach(size 16 32 48 64 128 256)
        install(FILES ${data}/icons/${size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME ${LEXFOLD_ID}.png ${gui})
    endforeach()
endif()

foreach(page IN LISTS man_programs)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/man/${page}.1.gz
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
                       COMMAND gzip -9 -n -c ${data}/man/${page}.1 > ${PROJECT_BINARY_DIR}/man/${page}.1.gz
                       DEPENDS ${data}/man/${page}.1)
    list(APPEND man_pages ${PROJECT_BINARY_DIR}/man/${page}.1.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_pages})
install(FILES ${PROJECT_BINARY_DIR}/man/lexfold-list.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        ${cli})
if(LEXFOLD_BUILD_GUI)
    install(FILES ${PROJECT_BINARY_DIR}/man/lexfold.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
            ${gui})
endif()

# Each package has its own documentation folder: the copyright file, Debian's changelog and the
# upstream one.
foreach(source changelog.Debian CHANGELOG.md)
    if(source STREQUAL CHANGELOG.md)
        set(input ${PROJECT_SOURCE_DIR}/${source})
        set(output ${PROJECT_BINARY_DIR}/changelog.gz)
    else()
        set(input ${data}/${source})
        set(output ${PROJECT_BINARY_DIR}/${source}.gz)
    endif()
    add_custom_command(OUTPUT ${output} COMMAND gzip -9 -n -c ${input} > ${output}
                       DEPENDS ${input})
    list(APPEND changelogs ${output})
endforeach()
add_custom_target(changelog ALL DEPENDS ${changelogs})
foreach(package IN LISTS packages)
    install(FILES ${data}/copyright ${changelogs}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${package})
    install(FILES ${data}/lintian/${package} DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
            COMPONENT ${package})
endforeach()

# `cmake --install` records what it put in place in install_manifest.txt; this removes it.
# Packaging installs each component on its own, into install_manifest_COMPONENT.txt, so a
# `cpack` in between leaves the record alone.
add_custom_target(uninstall
                  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${PROJECT_BINARY_DIR}/install_manifest.txt
                          -P ${PROJECT_SOURCE_DIR}/cmake/Uninstall.cmake
                  COMMENT "Removing the files of the last install")

set(CPACK_PACKAGE_NAME lexfold)
set(CPACK_PACKAGE_VENDOR "Brenvik Software")
set(CPACK_PACKAGE_CONTACT "Brenvik Software <lexfold@brenvik.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://brenvik.example/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${packages})
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENT_LEXFOLD_DEPENDS lexfold-cli)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Brenvik Software <lexfold@brenvik.example>")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SOURCE lexfold)
set(CPACK_DEBIAN_LEXFOLD-CLI_PACKAGE_NAME lexfold-cli)
set(CPACK_DEBIAN_LEXFOLD_PACKAGE_NAME lexfold)
set(CPACK_DEBIAN_LEXFOLD-CLI_DESCRIPTION
    "turn a folder into a text listing, from the command line
Lexfold lists a directory as text: for every subdirectory and file it writes
text of your own around the name (basic mode) or fills a template such as a
line of HTML (advanced mode), filtered by wildcard patterns, with settings
from small settings files.
.
This package holds the command-line lister lexfold-list, which makes the
listings from scripts, with its manual page and bash completion. It needs
no graphical environment.")
set(CPACK_DEBIAN_LEXFOLD_DESCRIPTION
    "turn a folder into a text listing or an HTML page
Lexfold lists a directory as text: for every subdirectory and file it writes
text of your own around the name (basic mode) or fills a template such as a
line of HTML (advanced mode). The listing is rebuilt live on every change,
filtered by wildcard patterns, copied to the clipboard or saved, and the
options go to small settings files.
.
This package holds the window, with its menu entry, AppStream metadata,
icon, manual page and a service menu for folders in KDE's file manager.")
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackageStrip.cmake)
include(CPack)

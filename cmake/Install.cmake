# SPDX-FileCopyrightText: 2026 Brenvik Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Where an installed Lexfold puts its files, and the Debian package made from them by
# `cpack -G DEB` in the build directory. Only the two programs and their data are installed.
include(GNUInstallDirs)

set(LEXFOLD_ID example.brenvik.Lexfold)
set(LEXFOLD_RELEASE_DATE 2026-12-16)
set(data ${PROJECT_SOURCE_DIR}/data)

if(LEXFOLD_BUILD_GUI)
    install(TARGETS lexfold RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS lexfold-list RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${data}/${LEXFOLD_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${data}/${LEXFOLD_ID}.metainfo.xml.in ${PROJECT_BINARY_DIR}/${LEXFOLD_ID}.metainfo.xml
               @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${LEXFOLD_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# In the system's data folders a service menu needs no executable bit; only the user's own do.
install(FILES ${data}/servicemenus/${LEXFOLD_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/kio/servicemenus)
install(FILES ${data}/icons/${LEXFOLD_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
    install(FILES ${data}/icons/${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${LEXFOLD_ID}.png)
endforeach()
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/changelog.Debian.gz
                   COMMAND gzip -9 -n -c ${data}/changelog.Debian > ${PROJECT_BINARY_DIR}/changelog.Debian.gz
                   DEPENDS ${data}/changelog.Debian)
add_custom_target(changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/changelog.Debian.gz)
foreach(page lexfold lexfold-list)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/man/${page}.1.gz
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
                       COMMAND gzip -9 -n -c ${data}/man/${page}.1 > ${PROJECT_BINARY_DIR}/man/${page}.1.gz
                       DEPENDS ${data}/man/${page}.1)
    list(APPEND man_pages ${PROJECT_BINARY_DIR}/man/${page}.1.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${data}/completion/lexfold-list
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${data}/copyright ${PROJECT_BINARY_DIR}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lexfold)

set(CPACK_PACKAGE_NAME lexfold)
set(CPACK_PACKAGE_VENDOR "Brenvik Software")
set(CPACK_PACKAGE_CONTACT "Brenvik Software <lexfold@brenvik.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn a folder into a text listing or an HTML page")
set(CPACK_PACKAGE_DESCRIPTION
    "Lexfold lists a directory as text: for every subdirectory and file it writes
 text of your own around the name (basic mode) or fills a template such as a
 line of HTML (advanced mode). The listing is rebuilt live on every change,
 filtered by wildcard patterns, copied to the clipboard or saved, and the
 options go to small settings files. The command-line lister lexfold-list
 makes the same listings from scripts.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://brenvik.example/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Brenvik Software <lexfold@brenvik.example>")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
include(CPack)

# SPDX-FileCopyrightText: 2026 Brenvik Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Every optimised build, the packaged one included, is hardened as Debian's dpkg-buildflags
# harden a package, and no build records the folders it was made in, so two builds of one
# commit in different places give the same bytes.
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)

# The sanitizers bring their own checks, and fortified functions hide calls from them.
if(NOT LEXFOLD_SANITIZE AND NOT LEXFOLD_FUZZ)
    set(optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
    add_compile_options(-fstack-protector-strong -fstack-clash-protection -fcf-protection
                        $<${optimised}:-U_FORTIFY_SOURCE> $<${optimised}:-D_FORTIFY_SOURCE=2>
                        -Wformat -Werror=format-security -Wdate-time)
    add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()

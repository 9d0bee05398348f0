# SPDX-FileCopyrightText: 2026 Brenvik Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack on the staged files before it splits off the debugging symbols: the programs lose
# the compilers' version notes, which nothing reads, as Debian's own packaging strips them.
find_program(objcopy NAMES objcopy REQUIRED)
file(GLOB programs LIST_DIRECTORIES false
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*${CPACK_PACKAGING_INSTALL_PREFIX}/bin/*")
foreach(program IN LISTS programs)
    execute_process(COMMAND ${objcopy} --remove-section=.comment "${program}"
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# SPDX-FileCopyrightText: 2026 Brenvik Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Strict warnings for the project's own targets only; third-party headers stay quiet.
function(lexfold_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                             -Wno-sign-conversion -Wold-style-cast
                                             -Wnon-virtual-dtor -Woverloaded-virtual)
    if(LEXFOLD_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace lexfold::bench {

// The trees, each made once under $LEXFOLD_BENCH_DIR (default /tmp/lexfold-bench) and reused.
enum class TreeFixture {
    // About 600,000 entries in about 20,000 directories, 10 levels deep: names in mixed case,
    // with spaces, several dots, a leading dot, and letters that are not ASCII.
    Tree,
    // A chain of directories 2,000 levels deep, a few files on each level.
    DeepChain,
    // A few entries, and one directory of 1,000,000 entries (one in a hundred a directory).
    WideLevel,
};

const std::string &treeFixture(TreeFixture kind);

} // namespace lexfold::bench

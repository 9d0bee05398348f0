// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace lexfold::bench {

// A tree of 600,000 files in 20,000 directories, ten levels deep: each directory three below it
// and thirty files in it, with mixed-case, spaced, dotted and non-ASCII names. Made once under
// $LEXFOLD_BENCH_DIR (default /tmp/lexfold-bench) and reused by later runs.
const std::string &treeFixtureDirectory();

} // namespace lexfold::bench

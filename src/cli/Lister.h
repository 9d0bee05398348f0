// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace lexfold::cli {

struct ListerOptions;

// Does what the options ask: lists the directory, or writes or shows the values, or lists the
// examples. Errors go to standard error. Returns the exit status: 0, or 1 after an error.
int runLister(const ListerOptions &options);

} // namespace lexfold::cli

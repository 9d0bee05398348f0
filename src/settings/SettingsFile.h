// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/StreamTools.h"

#include <string>

namespace lexfold::settings {

// Larger files are refused unread: no settings record comes near this, and a sparse or runaway
// file must not be pulled into memory.
inline constexpr std::size_t kMaxSettingsFileSize = std::size_t{64} << 20;

// Reads a whole settings file into memory. Only regular files are opened, so a FIFO or a device
// can never block the caller. Throws StreamError with the file layer's messages.
MemoryStream readSettingsFile(const std::string &path);

// Writes `bytes` as the file at `path`: a settings record, or a listing that is saved. The bytes go
// to a temporary file beside the target that replaces it only once everything is written and
// flushed, so a failed save leaves the previous file as it was and no temporary file behind. A
// symbolic link is written through, and an existing file keeps its permissions.
void writeFileSafely(const std::string &path, const std::string &bytes);

} // namespace lexfold::settings

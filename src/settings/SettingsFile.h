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

} // namespace lexfold::settings

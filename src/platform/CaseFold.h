// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lexfold::platform {

// Names are bytes. For matching and sorting they are read as UTF-8 (listing/Utf8.h); a byte that
// does not start a valid UTF-8 sequence stands for itself as one character and is never folded.
// Folding is Unicode simple case folding to lower case, with a fast path for ASCII.

// Decodes `text` into folded characters, one element per character. Invalid bytes become
// kStrayByte + byte, outside the Unicode range, so they equal only themselves.
void foldedCharacters(std::string_view text, std::vector<char32_t> &out);

// Appends the folded text as UTF-8 (invalid bytes copied as they are): a byte-wise comparison
// of two such keys orders by folded code points.
void appendFoldedKey(std::string &out, std::string_view text);

bool isAscii(std::string_view text);

// True when folding leaves the text as it is (ASCII without capitals), so it is its own key.
bool foldsToItself(std::string_view text);

} // namespace lexfold::platform

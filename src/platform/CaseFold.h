// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lexfold::platform {

// Names are bytes. For matching and sorting they are read as UTF-8; a byte that does not start
// a valid UTF-8 sequence stands for itself as one character and is never folded.
// Folding is Unicode simple case folding to lower case, with a fast path for ASCII.

// Decodes `text` into folded characters, one element per character. Invalid bytes become
// kStrayByte + byte, outside the Unicode range, so they equal only themselves.
void foldedCharacters(std::string_view text, std::vector<char32_t> &out);

// Appends the folded text as UTF-8 (invalid bytes copied as they are): a byte-wise comparison
// of two such keys orders by folded code points.
void appendFoldedKey(std::string &out, std::string_view text);

// Code points at and above this stand for a byte that starts no valid UTF-8 sequence.
inline constexpr char32_t kStrayByte = 0x110000;

// Decodes the character at `at` and moves past it: a valid UTF-8 sequence gives its code point,
// any other byte gives kStrayByte + that byte and counts as one character.
char32_t decodeUtf8(std::string_view text, std::size_t &at);

bool isAscii(std::string_view text);

// True when folding leaves the text as it is (ASCII without capitals), so it is its own key.
bool foldsToItself(std::string_view text);

} // namespace lexfold::platform

// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lexfold::settings {

// Every failure of the stream and file layer; what() is the message the user sees.
class StreamError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char *kReadError = "Stream read error";
inline constexpr const char *kWriteError = "Stream write error";
inline constexpr const char *kOutOfMemory = "Out of memory while expanding memory stream";
std::string cannotOpenFile(std::string_view path);

// A byte buffer with a read and write position.
class MemoryStream {
  public:
    MemoryStream() = default;
    explicit MemoryStream(std::string bytes) : bytes_(std::move(bytes)) {}

    const std::string &bytes() const { return bytes_; }
    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return bytes_.size() - pos_; }

    void write(std::string_view data);
    // Throws kReadError, without moving, when fewer than `count` bytes are left.
    std::string_view read(std::size_t count);

  private:
    std::string bytes_;
    std::size_t pos_ = 0;
};

// Little-endian 32-bit integer.
void StreamWriteInteger(MemoryStream &stream, std::int32_t value);
std::int32_t StreamReadInteger(MemoryStream &stream);

// An Integer length, then that many bytes. A length of 0 or less reads as the empty text.
void StreamWriteString(MemoryStream &stream, std::string_view value);
std::string StreamReadString(MemoryStream &stream);

// 0xFF for true; any byte other than 0xFF reads as false.
void StreamWriteBoolean(MemoryStream &stream, bool value);
bool StreamReadBoolean(MemoryStream &stream);

} // namespace lexfold::settings

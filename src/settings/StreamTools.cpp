// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/StreamTools.h"

#include <limits>

namespace lexfold::settings {

// Builds the message by putting the path, unchanged and unquoted, after a fixed prefix.
std::string cannotOpenFile(std::string_view path)
{
    return "Cannot open file " + std::string(path);
}

void MemoryStream::write(std::string_view data)
{
    // At the end the data is appended; elsewhere it overwrites from the position on and may run
    // past the end. For example, "abcd" at position 2 written with "XYZ" gives replace(2, 2,
    // "XYZ"), so "abXYZ" at position 5.
    if (pos_ == bytes_.size()) {
        bytes_.append(data);
    } else {
        bytes_.replace(pos_, std::min(data.size(), bytes_.size() - pos_), data);
    }
    pos_ += data.size();
}

std::string_view MemoryStream::read(std::size_t count)
{
    // The check comes before the position moves, so a failed read leaves the stream where it was.
    if (count > remaining()) {
        throw StreamError(kReadError);
    }
    // The view points into bytes_, so a later write that changes the buffer can leave it dangling.
    std::string_view out(bytes_.data() + pos_, count);
    pos_ += count;
    return out;
}

void StreamWriteInteger(MemoryStream &stream, std::int32_t value)
{
    // Going through unsigned keeps the shifts defined for negative values, so -1 writes FF FF FF
    // FF.
    const auto u = static_cast<std::uint32_t>(value);
    const char bytes[4] = {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                           static_cast<char>((u >> 16) & 0xFF),
                           static_cast<char>((u >> 24) & 0xFF)};
    stream.write(std::string_view(bytes, 4));
}

std::int32_t StreamReadInteger(MemoryStream &stream)
{
    const std::string_view b = stream.read(4);
    std::uint32_t u = 0;
    // The loop walks from the last byte, the most significant, down to the first, so 01 00 00 00
    // reads as 1.
    for (int i = 3; i >= 0; --i) {
        u = (u << 8) | static_cast<unsigned char>(b[static_cast<std::size_t>(i)]);
    }
    return static_cast<std::int32_t>(u);
}

void StreamWriteString(MemoryStream &stream, std::string_view value)
{
    // A length has to fit the signed Integer. Longer text throws before any byte is written.
    if (value.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw StreamError(kWriteError);
    }
    StreamWriteInteger(stream, static_cast<std::int32_t>(value.size()));
    stream.write(value);
}

std::string StreamReadString(MemoryStream &stream)
{
    const std::int32_t length = StreamReadInteger(stream);
    // A zero or negative length reads as the empty text. Only its four bytes are used up.
    if (length <= 0) {
        return {};
    }
    // read() checks the length against what is left before anything is copied, so a huge
    // length in a short file costs no memory.
    return std::string(stream.read(static_cast<std::size_t>(length)));
}

void StreamWriteBoolean(MemoryStream &stream, bool value)
{
    const char b = value ? static_cast<char>(0xFF) : '\0';
    stream.write(std::string_view(&b, 1));
}

bool StreamReadBoolean(MemoryStream &stream)
{
    // Only 0xFF is true, so a byte of 0x01 reads as false.
    return static_cast<unsigned char>(stream.read(1)[0]) == 0xFF;
}

} // namespace lexfold::settings

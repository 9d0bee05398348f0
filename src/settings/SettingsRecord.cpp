// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/SettingsRecord.h"

#include "listing/ListingValues.h"

#include <algorithm>
#include <array>
#include <optional>

namespace lexfold::settings {

using listing::kListingValues;
using listing::ListingValue;
using listing::Stored;
using listing::ValueKind;

namespace {

// The number of rows in the value table, which sizes the array of found values indexed by row id.
constexpr std::size_t kValues = kListingValues.size();

// Four bytes with the low byte first, so 0x01020304 is written as 04 03 02 01.
void writeUnsigned(std::string &out, std::uint32_t n)
{
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>((n >> shift) & 0xFFU);
    }
}

// Reads back what writeUnsigned wrote and needs at least four bytes in `bytes`.
std::uint32_t readUnsigned(std::string_view bytes)
{
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    }
    return n;
}

// True when the setting still holds its start-up value, and such values are left out of the block.
// Number and Choice both compare the stored number.
bool atStartup(const ListingValue &value, const listing::ListingSettings &settings)
{
    switch (value.kind) {
    case ValueKind::Text:
        return settings.*value.text == value.startupText;
    case ValueKind::Switch:
        return settings.*value.on == value.startupOn;
    case ValueKind::Number:
    case ValueKind::Choice:
        return settings.*value.number == value.startupNumber;
    }
    return true;
}

// A Choice is stored by the name of the choice, not by its index, so that reading it maps the name
// back to an index; an index out of range writes the first choice.
std::string payloadOf(const ListingValue &value, const listing::ListingSettings &settings)
{
    std::string payload;
    switch (value.kind) {
    case ValueKind::Text:
        payload = settings.*value.text;
        break;
    case ValueKind::Switch:
        payload += static_cast<char>(settings.*value.on ? 0xFF : 0x00);
        break;
    case ValueKind::Number:
        writeUnsigned(payload, settings.*value.number);
        break;
    case ValueKind::Choice: {
        const unsigned index = settings.*value.number;
        payload = index < value.choices.size() ? value.choices[index] : value.choices.front();
        break;
    }
    }
    return payload;
}

// One value as the block holds it, checked against its row.
struct BlockValue {
    // Only the field that matches the row's kind is filled in.
    std::string text;
    bool on = false;
    unsigned number = 0;
};

// A linear search in table order that returns null for an unknown tag.
const ListingValue *rowOfTag(std::string_view tag)
{
    const auto *row = std::find_if(kListingValues.begin(), kListingValues.end(),
                                   [tag](const ListingValue &v) { return v.tag == tag; });
    return row == kListingValues.end() ? nullptr : row;
}

// Nothing is handed on before the whole block has been read, so that a damaged block applies
// none of its values.
std::array<std::optional<BlockValue>, kValues> readBlock(MemoryStream &stream)
{
    // Every slot starts empty, and an empty slot makes readRecord hand over the start-up value.
    std::array<std::optional<BlockValue>, kValues> found;
    // The magic is compared without consuming it; when it is absent there is no block, and every
    // block value falls back to its start-up value.
    if (stream.remaining() < kBlockMagic.size() ||
        stream.bytes().compare(stream.position(), kBlockMagic.size(), kBlockMagic) != 0) {
        return found;
    }
    stream.read(kBlockMagic.size());
    // Each entry is a one-byte tag length, the tag, a four-byte length and the payload: tag "ab"
    // with payload "x" is 02 'a' 'b' 01 00 00 00 'x'.
    while (stream.remaining() > 0) {
        const auto tagLength = static_cast<unsigned char>(stream.read(1).front());
        // A zero tag length is taken as damage, and the throw discards everything read from the
        // block so far.
        if (tagLength == 0) {
            throw StreamError(kReadError);
        }
        const std::string_view tag = stream.read(tagLength);
        const std::uint32_t length = readUnsigned(stream.read(4));
        const std::string_view payload = stream.read(length);
        const ListingValue *row = rowOfTag(tag);
        // An unknown tag is skipped only after its payload has been consumed, so the entries after
        // it are still read in step.
        if (row == nullptr) {
            continue;
        }
        BlockValue value;
        switch (row->kind) {
        case ValueKind::Text:
            value.text = payload;
            break;
        case ValueKind::Switch:
            if (payload.size() != 1) {
                throw StreamError(kReadError);
            }
            // Any byte other than 0xFF reads as off.
            value.on = static_cast<unsigned char>(payload.front()) == 0xFF;
            break;
        case ValueKind::Number:
            if (payload.size() != 4) {
                throw StreamError(kReadError);
            }
            value.number = readUnsigned(payload);
            break;
        case ValueKind::Choice: {
            const auto choice = std::find(row->choices.begin(), row->choices.end(), payload);
            // A choice of a later version is not known here: the value stays at its start-up.
            if (choice == row->choices.end()) {
                continue;
            }
            value.number = static_cast<unsigned>(choice - row->choices.begin());
            break;
        }
        }
        // When a tag appears twice, its later entry replaces the earlier one.
        found[static_cast<std::size_t>(row->id)] = std::move(value);
    }
    return found;
}

} // namespace

void ListingSettingsSink::text(const ListingValue &value, const std::string &text)
{
    // With EndAtZeroByte, a text is cut at its first zero byte.
    target_.*value.text = texts_ == Texts::EndAtZeroByte ? untilZeroByte(text) : text;
}

void ListingSettingsSink::flag(const ListingValue &value, bool on)
{
    target_.*value.on = on;
}

void ListingSettingsSink::number(const ListingValue &value, unsigned number)
{
    target_.*value.number = number;
}

// The layout is the version, then the record texts in table order, then the record switches, then
// the block of values that differ from their start-up value; readRecord reads it in the same
// order.
MemoryStream writeRecord(const listing::ListingSettings &settings)
{
    MemoryStream stream;
    StreamWriteInteger(stream, kRecordVersion);
    for (const ListingValue &value : kListingValues) {
        if (value.stored == Stored::Record && value.kind == ValueKind::Text) {
            StreamWriteString(stream, settings.*value.text);
        }
    }
    for (const ListingValue &value : kListingValues) {
        if (value.stored == Stored::Record && value.kind == ValueKind::Switch) {
            StreamWriteBoolean(stream, settings.*value.on);
        }
    }
    std::string block;
    for (const ListingValue &value : kListingValues) {
        if (value.stored != Stored::Block || atStartup(value, settings)) {
            continue;
        }
        const std::string payload = payloadOf(value, settings);
        block += static_cast<char>(value.tag.size());
        block += value.tag;
        writeUnsigned(block, static_cast<std::uint32_t>(payload.size()));
        block += payload;
    }
    // When every block value is at its start-up value, the record ends after the switches, and
    // readBlock then finds no magic.
    if (!block.empty()) {
        stream.write(kBlockMagic);
        stream.write(block);
    }
    return stream;
}

std::int32_t readRecord(MemoryStream &stream, SettingsSink &sink)
{
    const std::int32_t version = StreamReadInteger(stream);
    // A version of zero or less is returned before anything is read, so the sink is left
    // untouched.
    if (version <= 0) {
        return version;
    }
    for (const ListingValue &value : kListingValues) {
        if (value.stored == Stored::Record && value.kind == ValueKind::Text) {
            sink.text(value, StreamReadString(stream));
        }
    }
    for (const ListingValue &value : kListingValues) {
        if (value.stored == Stored::Record && value.kind == ValueKind::Switch) {
            sink.flag(value, StreamReadBoolean(stream));
        }
    }
    // The record texts and switches have already reached the sink at this point, so only the
    // block's values are all or nothing.
    const auto block = readBlock(stream);
    // Every block value is set, either from the file or to its start-up value, so a value absent
    // from the file resets instead of keeping what the sink held.
    for (const ListingValue &value : kListingValues) {
        if (value.stored != Stored::Block) {
            continue;
        }
        const std::optional<BlockValue> &given = block[static_cast<std::size_t>(value.id)];
        switch (value.kind) {
        case ValueKind::Text:
            sink.text(value, given ? given->text : std::string(value.startupText));
            break;
        case ValueKind::Switch:
            sink.flag(value, given ? given->on : value.startupOn);
            break;
        case ValueKind::Number:
        case ValueKind::Choice:
            sink.number(value, given ? given->number : value.startupNumber);
            break;
        }
    }
    return version;
}

std::string untilZeroByte(const std::string &value)
{
    // When there is no zero byte, find returns npos and the whole string is kept.
    return value.substr(0, value.find('\0'));
}

} // namespace lexfold::settings

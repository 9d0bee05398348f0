// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings record reader, the block after it included, on arbitrary bytes: it fails only
// with the stream's read error, hands over fields in file order, reserves nothing that the bytes
// do not hold, and what it read is written and read back the same.

#include "listing/ListingSettings.h"
#include "settings/SettingsRecord.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace lexfold::settings;
    MemoryStream stream(std::string(reinterpret_cast<const char *>(data), size));
    lexfold::listing::ListingSettings settings = lexfold::listing::ListingSettings::startup();
    ListingSettingsSink sink(settings);
    try {
        const std::int32_t version = readRecord(stream, sink);
        // A record that was read whole is at least its version, seven lengths and five switches.
        if (version > 0 && stream.position() < 4 + 7 * 4 + 5) {
            std::abort();
        }
        if (version > 0) {
            MemoryStream again(writeRecord(settings).bytes());
            lexfold::listing::ListingSettings back = lexfold::listing::ListingSettings::startup();
            ListingSettingsSink backSink(back);
            readRecord(again, backSink);
            if (!(back == settings) || again.remaining() != 0) {
                std::abort();
            }
        }
    } catch (const StreamError &e) {
        if (std::string(e.what()) != kReadError) {
            std::abort();
        }
    }
    return 0;
}

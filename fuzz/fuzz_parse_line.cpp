// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

// ParseLine on an arbitrary template, name and extension (split at the first two zero bytes):
// it ends (a blow-up shows as libFuzzer's out-of-memory or timeout), and the compiled fill of a
// listing gives exactly its text.

#include "FuzzInput.h"

#include "listing/ParseLine.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto parts = lexfold::fuzz::split(data, size, '\0', 3);
    const std::string &templ = parts[0];
    const std::string name = parts.size() > 1 ? parts[1] : std::string();
    const std::string ext = parts.size() > 2 ? parts[2] : std::string();
    const std::string filled = lexfold::listing::ParseLine(templ, name, ext);
    const lexfold::listing::CompiledTemplate compiled(templ);
    std::string out;
    std::string scratch;
    compiled.append(out, scratch, name, ext);
    if (out != filled) {
        std::abort();
    }
    return 0;
}

// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/LineEnds.h"

namespace lexfold::cli {

// Compacts in place. `out` never passes `in`, and only a CR directly followed by an LF is dropped:
// "a\r\r\nb" becomes "a\r\nb".
void toUnixLineEnds(std::string &text)
{
    std::size_t out = 0;
    for (std::size_t in = 0; in < text.size(); ++in) {
        if (text[in] == '\r' && in + 1 < text.size() && text[in + 1] == '\n') {
            continue;
        }
        text[out++] = text[in];
    }
    text.resize(out);
}

bool LineEndWriter::write(std::string_view piece)
{
    if (failed_) {
        return false;
    }
    if (!unix_) {
        failed_ = !out_(piece);
        return !failed_;
    }
    piece_.clear();
    // A CR held back from the previous piece goes first, so a CR LF split across two pieces is
    // seen as one line break.
    if (heldCr_) {
        piece_.push_back('\r');
    }
    piece_.append(piece);
    // A trailing CR cannot be judged yet, because the next piece may start with its LF, so it is
    // held back.
    heldCr_ = !piece_.empty() && piece_.back() == '\r';
    if (heldCr_) {
        piece_.pop_back();
    }
    toUnixLineEnds(piece_);
    failed_ = !out_(piece_);
    return !failed_;
}

bool LineEndWriter::finish()
{
    // With no further piece to come, a held CR had no LF after it and is written as it is.
    if (!failed_ && heldCr_) {
        heldCr_ = false;
        failed_ = !out_("\r");
    }
    return !failed_;
}

} // namespace lexfold::cli

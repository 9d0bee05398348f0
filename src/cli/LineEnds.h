// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lexfold::cli {

// Turns every CR LF of `text` into LF; a CR or an LF on its own stays.
void toUnixLineEnds(std::string &text);

// Passes a listing on piece by piece, with every CR LF as LF when asked to. A piece may end
// between the CR and the LF of a line break: such a CR waits for the next piece, or for finish().
class LineEndWriter {
  public:
    // `out` writes bytes and says whether it could.
    using Out = std::function<bool(std::string_view)>;
    LineEndWriter(Out out, bool unixLineEnds) : out_(std::move(out)), unix_(unixLineEnds) {}

    // False once a write has failed; nothing more is written then.
    bool write(std::string_view piece);
    bool finish();

  private:
    Out out_;
    bool unix_;
    bool failed_ = false;
    bool heldCr_ = false;
    std::string piece_;
};

} // namespace lexfold::cli

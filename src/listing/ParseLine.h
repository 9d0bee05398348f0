// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lexfold::listing {

inline constexpr std::string_view kNameMarker = "<#>";
inline constexpr std::string_view kFullNameMarker = "<#.#>";
// The fuzz build lowers the budget so that inputs which reach it end sooner; the rule is the same.
#ifndef LEXFOLD_MIN_FILL_BUDGET
#define LEXFOLD_MIN_FILL_BUDGET 65536
#endif
inline constexpr std::size_t kMinFillBudget = LEXFOLD_MIN_FILL_BUDGET;
inline constexpr std::size_t kFillBudgetFactor = 16;

// Fills a template: every "<#>" becomes `name`; then, when `extension` is not empty, every
// "<#.#>" becomes name + "." + extension.
//
// A replacement can form a new marker together with the text around it ("<" "<#>" "#>" with an
// empty name gives ""), and such a marker is replaced again, exactly as if the search restarted
// at the first character after every replacement. Such a restart can only find a marker that
// begins at most (marker length - 1) characters before the last replacement, so the search
// resumes there and the whole fill is linear in the size of the result.
//
// Where the inserted text itself holds a whole marker, the restart would never end. For such a
// name each marker of the text is replaced once, left to right, and what is inserted is never
// searched again, so the name's own markers stay as literal text. A name can also keep forming
// markers with its own neighbouring copies ("#>#><<" after "<" does), so a fill never grows
// beyond kMinFillBudget bytes, kFillBudgetFactor times the size of its template and name, or the
// size the fill has when every marker of the template is replaced once, whichever is most: a
// replacement that would pass that leaves its marker and the rest of the text as they are. A fill
// that forms no new marker therefore never meets the budget, and every fill within that size is
// exactly the restart form's.
std::string ParseLine(std::string_view templ, std::string_view name, std::string_view extension);

// Appends what ParseLine returns to `out`; `scratch` is working space kept by the caller so that
// a listing of many entries allocates nothing per entry.
void appendParseLine(std::string &out, std::string &scratch, std::string_view templ,
                     std::string_view name, std::string_view extension);

// A template split once at its markers, for filling many entries. Where a name can form no
// marker with the text around it (it holds no "<" or ">" and neither begins nor ends with "#" or
// "."), filling is plain concatenation of the pieces; any other name goes through ParseLine's
// own fill, so the result is always ParseLine's.
class CompiledTemplate {
  public:
    explicit CompiledTemplate(std::string_view templ);
    void append(std::string &out, std::string &scratch, std::string_view name,
                std::string_view extension) const;

  private:
    enum class Piece : unsigned char { Text, Name, FullName };
    struct Part {
        Piece piece;
        std::string_view text;
    };
    std::string_view templ_;
    std::vector<Part> parts_;
    bool hasFullName_ = false;
};

} // namespace lexfold::listing

// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/LineMarks.h"

#include "listing/ShownText.h"

#include <algorithm>
#include <string>

namespace lexfold::listing {

namespace {

// Lines asked for at once while marks are made.
constexpr std::size_t kBatch = 8 * LineMarks::kLines;

} // namespace

LineMarks::LineMarks(std::shared_ptr<const ListingLines> lines)
    : lines_(std::move(lines)), lineCount_(lines_->lineCount()), marks_(1)
{
}

bool LineMarks::extend() const
{
    if (measured_) {
        return false;
    }
    const std::size_t first = (marks_.size() - 1) * kLines;
    const std::size_t last = std::min(first + kBatch, lineCount_);
    const std::string text = lines_->lines(first, last);
    const std::string_view all(text);
    Mark at = marks_.back();
    std::size_t pos = 0;
    for (std::size_t line = first; line < last;) {
        const std::size_t lf = all.find('\n', pos);
        // The listing's last line has no LF, so it runs to the end of the fetched text.
        const std::size_t next = lf == std::string_view::npos ? all.size() : lf + 1;
        const std::string_view bytes = all.substr(pos, next - pos);
        at.bytes += bytes.size();
        at.characters += shown::charactersOf(bytes);
        pos = next;
        // Measuring stops at the last line without pushing a mark, so marks_ never holds a mark at
        // or past the end, even when the line count is a multiple of kLines.
        if (++line == lineCount_) {
            end_ = at;
            measured_ = true;
            return false;
        }
        if (line % kLines == 0) {
            marks_.push_back(at);
        }
    }
    return true;
}

LineMarks::Mark LineMarks::startOf(std::size_t line) const
{
    // The last line asked for is kept, so repeated questions about one line cost nothing.
    if (line == startLine_) {
        return start_;
    }
    const std::size_t block = line / kLines;
    while (marks_.size() <= block && extend()) {
    }
    Mark at = marks_[block];
    const std::size_t first = block * kLines;
    if (line > first) {
        const std::string text = lines_->lines(first, line);
        at.bytes += text.size();
        std::string_view rest(text);
        while (!rest.empty()) {
            const std::size_t lf = rest.find('\n');
            if (lf == std::string_view::npos) {
                break;
            }
            at.characters += shown::charactersOf(rest.substr(0, lf + 1));
            rest.remove_prefix(lf + 1);
        }
    }
    startLine_ = line;
    start_ = at;
    return at;
}

std::size_t LineMarks::lineAt(std::size_t at, bool characters) const
{
    const auto of = [characters](const Mark &m) { return characters ? m.characters : m.bytes; };
    if (at == 0) {
        return 0;
    }
    while (of(marks_.back()) <= at && extend()) {
    }
    const auto it = std::upper_bound(marks_.begin(), marks_.end(), at,
                                     [&of](std::size_t a, const Mark &m) { return a < of(m); });
    // marks_[0] is 0 and `at` is above it, so upper_bound never returns the first mark and this
    // never underflows.
    const auto block = static_cast<std::size_t>(it - marks_.begin()) - 1;
    std::size_t line = block * kLines;
    const std::string text = lines_->lines(line, line + kLines);
    std::size_t start = of(marks_[block]);
    std::string_view rest(text);
    // Walks the block's lines and stops at the first one whose end lies past `at`. An offset
    // exactly at a line's end belongs to the next line. The last line is never stepped past.
    for (; line + 1 < lineCount_; ++line) {
        const std::size_t lf = rest.find('\n');
        if (lf == std::string_view::npos) {
            break;
        }
        const std::string_view bytes = rest.substr(0, lf + 1);
        start += characters ? shown::charactersOf(bytes) : bytes.size();
        if (start > at) {
            break;
        }
        rest.remove_prefix(lf + 1);
    }
    return line;
}

LineMarks::Mark LineMarks::end() const
{
    while (extend()) {
    }
    return end_;
}

std::size_t LineMarks::clamp(std::size_t offset) const
{
    while (marks_.back().bytes <= offset && extend()) {
    }
    // While the listing is not measured whole, the loop stopped at a mark past `offset`, so the
    // offset lies inside the listing.
    return measured_ ? std::min(offset, end_.bytes) : offset;
}

} // namespace lexfold::listing

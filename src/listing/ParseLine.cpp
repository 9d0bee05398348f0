#include "listing/ParseLine.h"

#include <cstring>
#include <vector>

namespace lexfold::listing {

namespace {

// Replaces every `marker` in `text`, appending the result to `out`. Text is streamed through
// `out`; a marker is recognised at its last character, so the earliest marker is always the one
// found first, and after a replacement the inserted text is streamed next. Every marker ends in
// '>', so runs without one are copied in bulk.
void expand(std::string &out, std::string_view text, std::string_view marker,
            std::string_view replacement)
{
    const std::size_t base = out.size();
    if (text.find(marker) == std::string_view::npos) {
        out.append(text);
        return;
    }
    // Pending input, innermost last: the replacement being streamed sits above what followed
    // the marker it replaced. Most fills need only a few levels.
    std::vector<std::string_view> pending;
    pending.reserve(4);
    pending.push_back(text);
    std::size_t insertedAt = std::string::npos;
    const std::size_t m = marker.size();
    const char last = marker.back();
    while (!pending.empty()) {
        std::string_view &src = pending.back();
        if (src.empty()) {
            pending.pop_back();
            continue;
        }
        const void *hit = std::memchr(src.data(), last, src.size());
        if (hit == nullptr) {
            out.append(src);
            pending.pop_back();
            continue;
        }
        const std::size_t n =
            static_cast<std::size_t>(static_cast<const char *>(hit) - src.data()) + 1;
        out.append(src.substr(0, n));
        src.remove_prefix(n);
        if (out.size() - base < m || std::string_view(out).substr(out.size() - m) != marker) {
            continue;
        }
        const std::size_t start = out.size() - m;
        if (insertedAt != std::string::npos && start >= insertedAt &&
            out.size() <= insertedAt + replacement.size()) {
            continue; // wholly inside the latest insertion: literal text
        }
        out.resize(start);
        insertedAt = start;
        if (!replacement.empty()) {
            pending.push_back(replacement);
        }
    }
}

} // namespace

void appendParseLine(std::string &out, std::string &scratch, std::string_view templ,
                     std::string_view name, std::string_view extension)
{
    if (extension.empty()) {
        expand(out, templ, kNameMarker, name);
        return;
    }
    scratch.clear();
    expand(scratch, templ, kNameMarker, name);
    if (scratch.find(kFullNameMarker) == std::string::npos) {
        out.append(scratch);
        return;
    }
    // The full name is appended after the first fill so both share one buffer.
    const std::size_t filled = scratch.size();
    scratch.append(name);
    scratch.push_back('.');
    scratch.append(extension);
    const std::string_view all(scratch);
    expand(out, all.substr(0, filled), kFullNameMarker, all.substr(filled));
}

std::string ParseLine(std::string_view templ, std::string_view name, std::string_view extension)
{
    std::string out;
    std::string scratch;
    appendParseLine(out, scratch, templ, name, extension);
    return out;
}

} // namespace lexfold::listing

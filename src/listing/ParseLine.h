#pragma once

#include <string>
#include <string_view>

namespace lexfold::listing {

inline constexpr std::string_view kNameMarker = "<#>";
inline constexpr std::string_view kFullNameMarker = "<#.#>";

// Fills a template: every "<#>" becomes `name`; then, when `extension` is not empty, every
// "<#.#>" becomes name + "." + extension.
//
// A replacement can form a new marker together with the text around it ("<" "<#>" "#>" with an
// empty name gives ""), and such a marker is replaced again, exactly as if the search restarted
// at the first character after every replacement. Such a restart can only find a marker that
// begins at most (marker length - 1) characters before the last replacement, so the search
// resumes there and the whole fill is linear in the size of the result.
//
// Where the inserted text itself holds a whole marker, the restart would never end. Such a
// marker, lying wholly inside the text that the latest replacement inserted, is kept as literal
// text; markers that reach outside it are still replaced. For every template and name where the
// restart form ends, the result is the same.
std::string ParseLine(std::string_view templ, std::string_view name, std::string_view extension);

// Appends what ParseLine returns to `out`; `scratch` is working space kept by the caller so that
// a listing of many entries allocates nothing per entry.
void appendParseLine(std::string &out, std::string &scratch, std::string_view templ,
                     std::string_view name, std::string_view extension);

} // namespace lexfold::listing

/*
 * Compares two descriptions and turns their differences into readable lines. Both maps are sorted,
 * so one simultaneous walk finds keys that are missing, extra or changed. Extra lines that belong
 * to newly added principals go into a list of their own, and long or multi-line values are cut
 * down to the part that differs.
 */
#include "admin/description_diff.h"

#include "admin/admin_texts.h"

#include <algorithm>
#include <sstream>
#include <string_view>

namespace crk::admin {

namespace {

constexpr std::size_t shown = 160;

// Keeps the first line only. A 200-byte line becomes 160 bytes plus "...", while "a\nb" becomes "a
// ...", the space showing that whole lines were left out.
std::string shortened(std::string_view text) {
    std::string line(text.substr(0, text.find('\n')));
    if (line.size() > shown) {
        line = line.substr(0, shown) + "...";
    } else if (line.size() < text.size()) {
        line += " ...";
    }
    return line;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The first line where the two differ, with the line number when there is more than one line.
std::pair<std::string, std::string> firstDifference(const std::string& expected, const std::string& found) {
    const auto a = linesOf(expected);
    const auto b = linesOf(found);
    if (a.size() <= 1 && b.size() <= 1) {
        return {shortened(expected), shortened(found)};
    }
    std::size_t i = 0;
    // If one text is the beginning of the other, the loop stops at the shorter one's end: two
    // lines against three give "riadok 3: (koniec)" for the shorter.
    while (i < a.size() && i < b.size() && a[i] == b[i]) {
        ++i;
    }
    const std::string where = "riadok " + std::to_string(i + 1) + ": ";
    return {where + (i < a.size() ? shortened(a[i]) : "(koniec)"),
            where + (i < b.size() ? shortened(b[i]) : "(koniec)")};
}

constexpr std::string_view principalKey = "principál ";

// Whether the line is about one of the principals: the principal itself, a right given to it, or a
// membership of it.
bool concernsPrincipal(const std::string& key, const std::vector<std::string>& principals) {
    for (const auto& name : principals) {
        // A membership counts only where the principal is the member; an older member joining a
        // new group stays among the ordinary differences.
        if (key == std::string(principalKey) + name || key.starts_with("členstvo " + name + " v ") ||
            (key.starts_with("právo ") && key.ends_with(" pre " + name))) {
            return true;
        }
    }
    return false;
}

} // namespace

Differences differences(const Description& expected, const Description& found) {
    std::vector<std::string> added;
    // The new principals are gathered before the walk, so that each extra line can be checked
    // against the full list.
    for (const auto& [key, value] : found) {
        if (key.starts_with(principalKey) && !expected.contains(key)) {
            added.push_back(key.substr(principalKey.size()));
        }
    }
    Differences result;
    auto& lines = result.lines;
    auto e = expected.begin();
    auto f = found.begin();
    while (e != expected.end() || f != found.end()) {
        // The smaller key has no partner on the other side. With a, c expected and a, b found, b
        // is reported as extra, then c as missing once found has run out.
        if (f == found.end() || (e != expected.end() && e->first < f->first)) {
            lines.push_back(texts::missingLine(e->first, shortened(e->second)));
            ++e;
        } else if (e == expected.end() || f->first < e->first) {
            (concernsPrincipal(f->first, added) ? result.addedPrincipals : lines)
                .push_back(texts::extraLine(f->first, shortened(f->second)));
            ++f;
        } else {
            if (e->second != f->second) {
                const auto [was, is] = firstDifference(e->second, f->second);
                lines.push_back(texts::changedLine(e->first, was, is));
            }
            ++e;
            ++f;
        }
    }
    return result;
}

} // namespace crk::admin

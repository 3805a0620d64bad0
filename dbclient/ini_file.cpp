/*
 * Keeps an INI text as a list of raw lines and interprets them anew at each lookup, so nothing has
 * to be rebuilt when one key changes. The usual path is load, value or set, then save; changes
 * stay in memory until save. Sections and keys are recognised by the same helpers for reading and
 * for writing, so both agree on what a line means.
 */
#include "dbclient/ini_file.h"

#include "dbclient/error.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace crk::dbclient {

namespace {

// The result is a view into the argument and lives no longer than it. A blank string returns early
// because substr would throw when given npos as its start.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The cast matters for bytes above 127, such as UTF-8 letters: tolower is undefined for
    // negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// "[name]" gives name; anything else gives nothing.
std::optional<std::string_view> sectionName(std::string_view line) {
    line = trim(line);
    // The length check keeps a lone "[" from being taken as both brackets. "[]" is a section with
    // an empty name.
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
        return trim(line.substr(1, line.size() - 2));
    }
    return std::nullopt;
}

struct KeyValue {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyValue> keyValue(std::string_view line) {
    const auto t = trim(line);
    if (t.empty() || t.front() == ';' || t.front() == '#') {
        return std::nullopt;
    }
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) {
        return std::nullopt;
    }
    // The split is at the first '=', so a value may contain more of them: "a = b=c" gives key "a"
    // and value "b=c".
    return KeyValue{trim(line.substr(0, eq)), trim(line.substr(eq + 1))};
}

} // namespace

void ensureFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // The error_code overload keeps a filesystem_error from escaping, so callers meet only Error
    // here. A folder that already exists is no failure.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        throw Error::other("Priečinok " + folder.string() + " sa nedá vytvoriť: " + ec.message());
    }
}

IniFile IniFile::parse(std::string_view text) {
    IniFile ini;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        auto line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Lines are stored without their ending, so a file with CRLF endings is written back with
        // plain newlines. "a\nb\n" gives two lines, not a third empty one.
        ini.lines_.emplace_back(line);
        start = end + 1;
    }
    return ini;
}

IniFile IniFile::load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (!std::filesystem::exists(path)) {
            return {};
        }
        throw Error::other("Súbor " + path.string() + " sa nedá čítať: " + std::strerror(errno));
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

// The first match wins. A section that appears twice is searched in both places, and entries
// before the first header are never found.
std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    bool inSection = false;
    for (const auto& line : lines_) {
        if (const auto name = sectionName(line)) {
            inSection = equalsIgnoringCase(*name, section);
        } else if (inSection) {
            if (const auto kv = keyValue(line); kv && equalsIgnoringCase(kv->key, key)) {
                return std::string(kv->value);
            }
        }
    }
    return std::nullopt;
}

void IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
    const std::string entry = std::string(key) + "=" + std::string(value);
    bool inSection = false;
    // Index where a new entry would go: after the section's last non-blank line. For "[a]", "x=1",
    // "", "[b]", a new key in a gets index 2, ahead of the blank line that separates the sections.
    std::optional<std::size_t> sectionEnd;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (const auto name = sectionName(lines_[i])) {
            // The next header ends the search, so set works in the first section of that name, the
            // one value reads first.
            if (inSection) {
                break;
            }
            inSection = equalsIgnoringCase(*name, section);
            if (inSection) {
                sectionEnd = i + 1;
            }
        } else if (inSection) {
            if (const auto kv = keyValue(lines_[i]); kv && equalsIgnoringCase(kv->key, key)) {
                // The whole line is replaced, including its spacing and the old spelling of the
                // key.
                lines_[i] = entry;
                return;
            }
            if (!trim(lines_[i]).empty()) {
                sectionEnd = i + 1;
            }
        }
    }
    if (!sectionEnd) {
        if (!lines_.empty() && !trim(lines_.back()).empty()) {
            lines_.emplace_back();
        }
        lines_.push_back("[" + std::string(section) + "]");
        sectionEnd = lines_.size();
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*sectionEnd), entry);
}

std::string IniFile::text() const {
    std::string out;
    for (const auto& line : lines_) {
        // Compares addresses, so that only the last element is meant and empty lines further up
        // are kept.
        if (&line == &lines_.back() && line.empty()) {
            break; // the text's own final newline
        }
        out += line;
        out += '\n';
    }
    return out;
}

void IniFile::save(const std::filesystem::path& path, std::filesystem::perms mode) const {
    // A new file of a short name of its own (never one that somebody else put there first), so that a
    // file name as long as the file system allows can still be saved.
    const auto folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    // mkostemp writes the chosen name over the X's in this string, which the unlink and rename
    // below then use. The same folder keeps both names on one file system, without which rename
    // fails.
    std::string temporary = (folder / ".crkorlan-XXXXXX").string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    const auto failure = [&](const char* what) {
        // Copied before unlink, which may overwrite errno.
        const std::string reason = std::strerror(errno);
        ::unlink(temporary.c_str());
        return Error::other(std::string("Súbor ") + path.string() + " sa nedá zapísať (" + what +
                            "): " + reason);
    };
    if (fd < 0) {
        throw failure("open");
    }
    // The mode given at creation is masked by the umask; a secret's file must end exactly as asked.
    ::fchmod(fd, static_cast<mode_t>(mode));
    const std::string content = text();
    std::size_t written = 0;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    while (written < content.size()) {
        const auto n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0) {
            ::close(fd);
            throw failure("write");
        }
        written += static_cast<std::size_t>(n);
    }
    // The content must be on disk before the rename; otherwise a crash could leave the target's
    // name on an incomplete file. close is checked too because some file systems report a failed
    // write only there.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        throw failure("fsync");
    }
    // The rename replaces the target in one step: a reader sees the old content or the new, never
    // a part.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        throw failure("rename");
    }
}

} // namespace crk::dbclient

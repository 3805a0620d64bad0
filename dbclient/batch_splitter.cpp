/*
 * Splits an SQL script in one forward pass and maps character positions to lines. The scanner's
 * main loop handles blanks, comments and semicolons itself and hands everything else to skipToken,
 * which steps over quoted text whole so that a semicolon inside it ends nothing. The offset and
 * the line number advance together, so each newline must be counted exactly once, whichever helper
 * passes it.
 */
#include "dbclient/batch_splitter.h"

#include <cctype>
#include <optional>
#include <string>

namespace crk::dbclient {

namespace {

bool isIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// "$tag$" starting at i, when there is one.
std::optional<std::string_view> dollarTag(std::string_view s, std::size_t i) {
    if (i > 0 && (isIdentifierChar(s[i - 1]) || s[i - 1] == '$')) {
        return std::nullopt; // part of an identifier, or a parameter such as $1
    }
    std::size_t j = i + 1;
    if (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
        return std::nullopt;
    }
    while (j < s.size() && isIdentifierChar(s[j])) {
        ++j;
    }
    // An empty tag is valid: "$$" gives a view of two characters, "$fn$" one of four. The view
    // includes both dollar signs, so it also serves as the closing marker to search for.
    if (j < s.size() && s[j] == '$') {
        return s.substr(i, j - i + 1);
    }
    return std::nullopt;
}

class Scanner {
public:
    explicit Scanner(std::string_view s) : s_(s) {}

    std::vector<StatementStart> run() {
        std::optional<StatementStart> current;
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (c == '\n') {
                ++line_;
                ++i_;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++i_;
            } else if (c == '-' && next() == '-') {
                // Stops on the newline rather than after it, leaving the main loop to count it.
                skipTo("\n", false);
            } else if (c == '/' && next() == '*') {
                skipBlockComment();
            } else if (c == ';') {
                if (current) {
                    out_.push_back(*current);
                    current.reset();
                }
                ++i_;
            } else {
                // Only the first token after a semicolon sets the start; a second semicolon in a
                // row finds none set and adds nothing.
                if (!current) {
                    current = StatementStart{i_, line_};
                }
                skipToken();
            }
        }
        // The last statement needs no closing semicolon.
        if (current) {
            out_.push_back(*current);
        }
        return out_;
    }

private:
    char next() const { return i_ + 1 < s_.size() ? s_[i_ + 1] : '\0'; }

    // Moves past the end marker (or to the end of the text), counting lines on the way.
    void skipTo(std::string_view end, bool pastEnd = true) {
        const auto found = s_.find(end, i_);
        const std::size_t stop =
            found == std::string_view::npos ? s_.size() : found + (pastEnd ? end.size() : 0);
        countLines(stop);
    }

    void countLines(std::size_t stop) {
        for (; i_ < stop; ++i_) {
            if (s_[i_] == '\n') {
                ++line_;
            }
        }
    }

    void skipBlockComment() {
        int depth = 0;
        while (i_ < s_.size()) {
            if (s_[i_] == '/' && next() == '*') {
                ++depth;
                i_ += 2;
            } else if (s_[i_] == '*' && next() == '/') {
                i_ += 2;
                if (--depth == 0) {
                    return;
                }
            } else {
                countLines(i_ + 1);
            }
        }
    }

    void skipQuoted(char quote, bool backslashEscapes) {
        ++i_;
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (backslashEscapes && c == '\\') {
                // Takes the backslash and the character after it together, so an escaped quote
                // does not end the text; the bound covers a backslash that is the script's last
                // character.
                countLines(std::min(i_ + 2, s_.size()));
            } else if (c == quote) {
                ++i_;
                if (i_ < s_.size() && s_[i_] == quote) {
                    ++i_; // doubled quote inside the text
                } else {
                    return;
                }
            } else {
                countLines(i_ + 1);
            }
        }
    }

    void skipToken() {
        const char c = s_[i_];
        if (c == '\'') {
            // The E prefix was already passed as an ordinary character, hence the look back. It
            // counts only when no identifier character precedes it, so the E ending a longer word
            // does not turn on backslash escapes.
            const bool escapes = i_ > 0 && (s_[i_ - 1] == 'E' || s_[i_ - 1] == 'e') &&
                                 (i_ < 2 || !isIdentifierChar(s_[i_ - 2]));
            skipQuoted('\'', escapes);
        } else if (c == '"') {
            skipQuoted('"', false);
        } else if (c == '$') {
            if (const auto tag = dollarTag(s_, i_)) {
                i_ += tag->size();
                skipTo(*tag);
            } else {
                ++i_;
            }
        } else {
            ++i_;
        }
    }

    std::string_view s_;
    std::size_t i_{0};
    int line_{1};
    std::vector<StatementStart> out_;
};

} // namespace

std::vector<StatementStart> splitStatements(std::string_view script) {
    return Scanner(script).run();
}

int lineOfCharacterPosition(std::string_view script, long position) {
    int line = 1;
    long characters = 0;
    for (char c : script) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && ++characters >= position) {
            break;
        }
        if (c == '\n') {
            ++line;
        }
    }
    return line;
}

} // namespace crk::dbclient

#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace crk::dbclient {

// Where one statement of a script begins.
struct StatementStart {
    std::size_t offset; // byte offset of its first character that is not blank or comment
    int line;           // 1-based line of that character
};

// The statements of a script as the server splits them: at ";" outside quotes, dollar quotes and
// comments; statements that hold nothing but blanks and comments are left out, as the server skips them.
std::vector<StatementStart> splitStatements(std::string_view script);

// The 1-based line of a 1-based character position (the server counts characters, not bytes).
int lineOfCharacterPosition(std::string_view script, long position);

} // namespace crk::dbclient

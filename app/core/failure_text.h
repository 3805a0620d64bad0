#pragma once

#include <exception>
#include <string>

namespace crk {

// Which of a database error's numbers a message shows: the SQL number (creating the dictionary and
// running scripts) or the client's (opening a connection).
enum class ErrorNumberShown { Sql, Client };

// The Slovak message for a failure: the text for the error's number when the server gave numbers, a
// failure of the file system in Slovak words with its path, else the failure's own words.
std::string failureText(const std::exception& failure, ErrorNumberShown shown);

// The same for a program that shows the server's own words for a failing statement (they name the
// file and line of a refused row): a failure to connect still gets its Slovak text.
std::string failureTextKeepingStatementWords(const std::exception& failure);

} // namespace crk

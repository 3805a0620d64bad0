#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace crk::dbclient {

// CREATE DATABASE "<path>" PASSWORD '<password>': a double quote in the path and a single quote in
// the password are doubled.
std::string createDatabaseStatement(std::string_view dictionaryPath, std::string_view password);

struct CreateDatabaseRequest {
    std::string dictionaryPath;
    std::string password;
};

// Reads the statement back; nothing when the text is not exactly such a statement.
std::optional<CreateDatabaseRequest> parseCreateDatabaseStatement(std::string_view statement);

} // namespace crk::dbclient

#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace crk::statcis {

// The code lists of the code-list dictionary; each is loaded from "<name>.csv" (name in any case).
inline constexpr std::array<std::string_view, 8> codeLists{"Kraje", "Okresy",   "Obce",     "KatUz",
                                                           "Posty", "StatyOSN", "IdObcPSC", "VelkObce"};

// A JSON string literal for a UTF-8 text.
std::string jsonString(std::string_view text);

// Reads the eight CSV files of the folder into the document that load_code_lists takes. Throws
// std::runtime_error naming the file (and the line) when a file is missing, is anything but a regular
// file (a symbolic link, a folder, a pipe: never read), or cannot be read.
std::string codeListDocument(const std::filesystem::path& folder);

} // namespace crk::statcis

#pragma once

#include <filesystem>
#include <string>

namespace crk::test {

// The whole text of a file (empty when it cannot be read).
std::string fileText(const std::filesystem::path& file);

} // namespace crk::test

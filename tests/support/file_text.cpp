/*
 * Copies a file's bytes unchanged, in binary mode, through a string stream into one string.
 */
#include "support/file_text.h"

#include <fstream>
#include <sstream>

namespace crk::test {

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace crk::test

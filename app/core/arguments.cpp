#include "core/arguments.h"

#include <charconv>
#include <limits>

namespace crk {

namespace {
constexpr long notANumber = 99;

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

// The colon of a leading drive form: a letter and ":" at the very start ("D:").
bool isDriveColon(std::string_view text, std::size_t i) {
    const auto letter = static_cast<unsigned char>(text[0] | 0x20);
    return i == 1 && text[1] == ':' && letter >= 'a' && letter <= 'z';
}
} // namespace

long connectionTypeNumber(std::string_view text) {
    // A whole number, optionally signed, with nothing around it; anything else counts as 99.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return notANumber;
        }
    }
    long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        return notANumber;
    }
    return value;
}

std::optional<Arguments> parseArguments(std::span<const std::string> args) {
    if (args.size() < 2 || args.size() > 3) {
        return std::nullopt;
    }
    const long type = connectionTypeNumber(args[1]);
    if ((type != 0 && type != 1) || args[0].empty()) {
        return std::nullopt;
    }
    Arguments result;
    result.cesta = args[0];
    result.connType = static_cast<unsigned char>(type);
    if (args.size() == 3) {
        result.from = args[2];
    }
    return result;
}

std::string dictionaryPath(std::string_view cesta) {
    return std::string(cesta.substr(0, cesta.find(';')));
}

std::string directoryPart(std::string_view cesta) {
    // The last folder separator; ":" counts only as the drive letter's colon at the very start ("D:").
    std::size_t end = std::string_view::npos;
    for (std::size_t i = cesta.size(); i-- > 0;) {
        if (isSeparator(cesta[i]) || isDriveColon(cesta, i)) {
            end = i;
            break;
        }
    }
    if (end == std::string_view::npos) {
        return {};
    }
    std::string_view dir = cesta.substr(0, end + 1);
    // Drop the final separator unless it is a root: "D:\", "/" alone, or one after another separator.
    if (isSeparator(dir.back()) && dir.size() >= 2 && dir[dir.size() - 2] != ':' &&
        !isSeparator(dir[dir.size() - 2])) {
        dir.remove_suffix(1);
    }
    return std::string(dir);
}

} // namespace crk

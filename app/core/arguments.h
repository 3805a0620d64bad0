#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace crk {

// The refusal shown for a bad command line, by the wizard in an information box and by the console twin.
inline constexpr std::string_view argumentsRefusedText = "Nesúhlasí počet a(lebo) typ vstupných parametrov";

struct Arguments {
    std::string cesta;         // the whole first argument, text after ";" included
    unsigned char connType{0}; // 0 local server, 1 remote server
    std::string from;          // the optional third argument; stored only
};

// Argument 2 as a whole number; a text that is not a whole number gives 99.
long connectionTypeNumber(std::string_view text);

// The command-line rules: two or three arguments (program name not counted), the first not empty,
// the second 0 or 1. Returns nothing when the command line is refused.
std::optional<Arguments> parseArguments(std::span<const std::string> args);

// The dictionary path: the text of Cesta before its first ";" (nothing trimmed).
std::string dictionaryPath(std::string_view cesta);

// The connect path of the temporary connection: the text of the whole Cesta up to and including its
// last folder separator ("/" or "\", or ":" of a leading drive form), then without a final separator
// unless the character before it is ":" or a separator. Empty when there is no separator.
std::string directoryPart(std::string_view cesta);

} // namespace crk

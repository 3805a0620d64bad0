#pragma once

#include "dbclient/settings.h"

#include <optional>
#include <string>
#include <string_view>

namespace crk {

// What makes a creation end before anything is made: a dictionary path that the file system, the
// alias file or the descriptor could not carry through (empty, a control character, a blank at its
// end, no UTF-8 text, a name too long), something that is not a dictionary file already at the path (a
// folder, a symbolic link, a device, another file), or a setting the creation needs left empty. The Slovak
// line that names the cause, or nothing when the creation may go on. A complete dictionary at the path
// is not refused here: it is reported as existing.
std::optional<std::string> creationRefusal(std::string_view dictionaryPath, unsigned char connType,
                                           const dbclient::Settings& settings);

} // namespace crk

#pragma once

#include <QString>
#include <string_view>

namespace crk::wizard {

// The core's UTF-8 texts as Qt text.
inline QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace crk::wizard

/*
 * Checks a text one encoded character at a time: the lead byte gives the length, the following
 * bytes are folded into a code point, and its range is tested. An empty text passes.
 */
#include "core/utf8.h"

namespace crk {

bool isUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Leads 0xC0 and 0xC1 could only start overlong forms, and those from 0xF5 would exceed
        // U+10FFFF, so they get 0 like a stray continuation byte.
        const int length = lead < 0x80                   ? 1
                           : lead >= 0xC2 && lead < 0xE0 ? 2
                           : lead >= 0xE0 && lead < 0xF0 ? 3
                           : lead >= 0xF0 && lead < 0xF5 ? 4
                                                         : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            return false;
        }
        // Keeps the lead's payload bits: for 0xC3 0xA1 the mask is 0x1F, giving 3, then (3 << 6) |
        // 0x21 = 0xE1.
        unsigned int code = lead & (0x7Fu >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3Fu);
        }
        if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (length == 4 && (code < 0x10000 || code > 0x10FFFF))) {
            return false;
        }
        i += static_cast<std::size_t>(length);
    }
    return true;
}

} // namespace crk

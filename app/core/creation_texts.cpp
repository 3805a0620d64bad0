/*
 * Supplies the Slovak wording for the creation steps and for the reasons why nothing gets created.
 * Captions come from a constant table indexed by the numeric value of the step, while the messages
 * are joined from fixed text and the caller's values. Messages that refuse a path because of its
 * characters, length or target pass it through visiblePath, so a line break or a stray byte in it
 * cannot break up the message. No state is kept between calls, so the functions can be called in
 * any order.
 */
#include "core/creation_texts.h"

#include "core/utf8.h"

#include <array>

namespace crk::texts {

namespace {
struct StepTexts {
    std::string_view caption;
    std::string_view running;
};

// The row position is the numeric value of CreationStep, so reordering the enum or the rows alone
// would put captions on the wrong steps. A surplus row does not compile, but a missing one does
// and leaves empty captions at the end.
constexpr std::array<StepTexts, creationStepCount> steps{{
    {"Vytvorenie databázy", "Vytváram databázu obyvateľov..."},
    {"Kontrola pripojenia", "Pripájam databázu VEXA - Pelta... "},
    {"Vytvorenie tabuliek databázy", "Vytváram tabuľky databázy... "},
    {"Vytvorenie funkcií", "Vytváram užívateľské funkcie... "},
    {"Vytvorenie pohľadov", "Vytváram pohľady... "},
    {"Vytvorenie uložených procedúr", "Vytváram uložené procedúry... "},
    {"Vytvorenie používateľov databázy", "Vytváram používateľov databázy... "},
}};
} // namespace

// There is no range check, so the step's value must be below creationStepCount. The returned view
// points at a string literal and stays valid for the whole run.
std::string_view stepCaption(CreationStep step) {
    return steps[static_cast<std::size_t>(step)].caption;
}

std::string_view stepRunningCaption(CreationStep step) {
    return steps[static_cast<std::size_t>(step)].running;
}

std::string dictionaryExistsLine(std::string_view dictionaryPath) {
    return "Databáza obyvateľov " + std::string(dictionaryPath) + " už existuje, nič sa nevytvorilo.";
}

std::string dictionaryFileMissingLine(std::string_view dictionaryPath) {
    return "Definičný súbor databázy " + std::string(dictionaryPath) + " sa nenašiel.";
}

std::string visiblePath(std::string_view path) {
    // Decided once for the whole path: a single malformed byte makes every byte from 0x80 up
    // appear in hex, even those of well-formed letters.
    const bool utf8 = isUtf8(path);
    std::string out;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (byte < 0x20 || byte == 0x7F || (!utf8 && byte >= 0x80)) {
            // The high four bits pick the first digit and the low four the second: byte 0x1B
            // becomes \x1B, and 0xE1 in a path that is not UTF-8 becomes \xE1.
            constexpr char hex[] = "0123456789ABCDEF";
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::string dictionaryPathEmptyLine() {
    return "Cesta k súboru databázy je prázdna; zadajte cestu k súboru, napríklad /data/reg/Obec.add.";
}

std::string pathControlCharacterLine(std::string_view dictionaryPath) {
    return "Cesta k súboru databázy " + visiblePath(dictionaryPath) +
           " obsahuje riadiaci znak (napríklad koniec riadka); zadajte cestu bez neho. Nič sa nevytvorilo.";
}

std::string pathTrailingBlankLine(std::string_view dictionaryPath) {
    // The quotes make the blank at the end of the path visible to the reader.
    return "Cesta k súboru databázy \"" + visiblePath(dictionaryPath) +
           "\" končí medzerou; zadajte cestu bez medzery na konci. Nič sa nevytvorilo.";
}

std::string pathNotUtf8Line(std::string_view dictionaryPath) {
    return "Cesta k súboru databázy " + visiblePath(dictionaryPath) +
           " nie je text v kódovaní UTF-8; zadajte cestu s písmenami v UTF-8. Nič sa nevytvorilo.";
}

std::string notADictionaryFileLine(std::string_view dictionaryPath, std::string_view what) {
    return "Cesta " + visiblePath(dictionaryPath) + " nie je definičný súbor databázy: " + std::string(what) +
           ". Zvoľte inú cestu. Nič sa nevytvorilo ani neodstránilo.";
}

std::string nameTooLongLine(std::string_view dictionaryPath, std::string_view name, long limit) {
    // size() counts bytes, not letters, which matches the unit in the message: a name of three
    // letters "á" counts as 6.
    return "Názov " + visiblePath(name) + " v ceste " + visiblePath(dictionaryPath) + " je príliš dlhý (" +
           std::to_string(name.size()) + " bajtov, súborový systém dovolí najviac " + std::to_string(limit) +
           "); zvoľte kratší názov súboru databázy. Nič sa nevytvorilo.";
}

std::string pathTooLongLine(std::string_view dictionaryPath, long limit) {
    return "Cesta k súboru databázy " + visiblePath(dictionaryPath) +
           " je príliš dlhá (súborový systém dovolí " + "najviac " + std::to_string(limit) +
           " bajtov); zvoľte kratšiu cestu. Nič sa nevytvorilo.";
}

std::string emptySettingLine(std::string_view key, std::string_view settingsFile, std::string_view needed) {
    return "Nastavenie " + std::string(key) + " v súbore " + std::string(settingsFile) +
           " je prázdne; zadajte " + std::string(needed) + ". Nič sa nevytvorilo.";
}

} // namespace crk::texts

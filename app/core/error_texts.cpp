/*
 * Turns database error numbers and errno values into Slovak messages. databaseErrorText words a
 * few numbers itself, some of them with data of the current person, and finds the others by binary
 * search in a sorted table. Its numbered messages are closed in one place, which is why the table
 * texts stop right after an opened bracket. systemErrorText scans a short table from the start
 * instead. Both fall back to a text carrying the bare number, so an unknown number still yields a
 * message.
 */
#include "core/error_texts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <string_view>

namespace crk {

namespace {

// The text must end with the opened bracket and "Kód: ", because databaseErrorText appends just
// the number and the closing bracket.
struct Row {
    std::uint32_t number;
    std::string_view text; // the text before the number
};

// Sorted by number. Rows 2511 to 2513 and 9999 are built in databaseErrorText.
constexpr std::array rows{
    Row{2008, "ISAM Memory allocation failure ! [Kód: "},
    Row{2121, "Stĺpec nenájdený ! [Kód: "},
    Row{2122, "Tabuľka nenájdená ! [Kód: "},
    Row{2125, "Chybný názov tabuľky ! [Kód: "},
    Row{2141, "Chýba parameter uloženej procedúry ! [Kód: "},
    Row{2208, "Vstupný parameter uloženej procedúry bol skrátený ! [Kód: "},
    Row{5004, "Databáza neexistuje, resp. nemáte dostatočné prístupové práva pre prístup do databázy. "
              "Definičný súbor databázy nenájdený ! [Kód: "},
    Row{5033, "Chyba pri otváraní definičného súboru databázy ! [Kód: "},
    Row{5054, "Nemáte dostatočné prístupové práva pre vykonanie príkazu ! [Kód: "},
    Row{5067, "Tabuľka musí byť otvorená v exkluzívnom móde ! [Kód: "},
    Row{5132, "Neplatný názov databázového objektu ! [Kód: "},
    Row{5141, "Aktuálny záznam má podriadené vety ! [Kód: "},
    Row{5146, "Obmedzenie referenčnej integrity zabránilo dokončeniu procesu! [Kód: "},
    Row{5147, "Údaj nemôže mať hodnotu NULL! [Kód: "},
    Row{5148,
        "Údaj nemôže byť aktualizovaný na nižšiu hodnotu ako je preddefinovaná minimálna hodnota! [Kód: "},
    Row{5154, "Uložená procedúra skončila s chybou ! [Kód: "},
    Row{5175, "Indexy sú nekonzistentné ! [Kód: "},
    Row{5177, "Automatické operácie /TRIGGER/ boli prerušené ! [Kód: "},
    Row{6415, "Systém nie je pripravený na sieťovú komunikáciu ! [Kód: "},
    Row{6420, "Databázový server nenájdený ! [Kód: "},
    Row{6423, "Authentication failed ! [Kód: "},
    Row{7008, "Nepodarilo sa otvoriť tabuľku, indexový súbor ! [Kód: "},
    Row{7057, "Pri aktualizácii záznamu došlo k chybe ! /Očakávam jednoznačný údaj/ [Kód: "},
    Row{7076, "Pre aktuálny záznam chýba veta v nadriadenej tabuľke ! [Kód: "},
    Row{7077, "Nepodarilo sa otvoriť definičný súbor databázy ! [Kód: "},
    Row{7078,
        "Pri prihlásení používateľa došlo k chybe. Meno používateľa alebo heslo nie je správne ! [Kód: "},
    Row{7079, "Aktuálny používateľ nemá právo čítať aktuálnu tabuľku ! [Kód: "},
    Row{7087, "Permission not granted for the requested operation ! [Kód: "},
    Row{7113, "Prihlásenie používateľa do databázy bolo zablokované správcom ! [Kód: "},
    Row{7200, "Chyba SQL servera ! [Kód: "},
};

// Stands alone when no row matches: number 1234 gives "[Kód: 1234]".
constexpr std::string_view defaultText = "[Kód: ";
constexpr std::string_view interruptedText = "Prerušené používateľom !";

// Blanks and control characters off both ends.
std::string trimmed(std::string_view s) {
    // The cast matters where char is signed: bytes of letters with diacritics, 0x80 and up, would
    // be negative there and be cut off as if they were blanks.
    auto isTrimmed = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    // Emptiness is tested first because front() and back() need at least one character. A text of
    // blanks alone ends up empty.
    while (!s.empty() && isTrimmed(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isTrimmed(s.back())) {
        s.remove_suffix(1);
    }
    return std::string(s);
}

// Without a current person (the wizard never has one) the birth number reads "?/?" and the
// address identifier "?", so the message still says which kind of record was refused.
std::string birthNumber(const CurrentPerson& person) {
    if (!person.isSet) {
        return "?/?";
    }
    // Each half is trimmed separately, so "12 " and " 34" give "12/34" with no blanks around the
    // slash.
    return trimmed(person.rc1) + "/" + trimmed(person.rc2);
}

std::string addressId(const CurrentPerson& person) {
    return person.isSet ? std::to_string(person.idAdresa) : std::string("?");
}

struct SystemError {
    int number;
    std::string_view text;
};

// The rows may stand in any order, since the lookup is linear. The numeric values of these
// constants differ between platforms, so an order by number could not be relied on here.
constexpr std::array systemErrors{
    SystemError{ENOENT, "súbor alebo priečinok neexistuje"},
    SystemError{EACCES, "prístup zamietnutý"},
    SystemError{EPERM, "operácia nie je dovolená"},
    SystemError{ENAMETOOLONG, "názov súboru je príliš dlhý"},
    SystemError{ENOTDIR, "časť cesty nie je priečinok"},
    SystemError{EISDIR, "je to priečinok"},
    SystemError{EEXIST, "už existuje"},
    SystemError{ELOOP, "priveľa symbolických odkazov za sebou"},
    SystemError{ENOSPC, "na disku nie je miesto"},
    SystemError{EDQUOT, "prekročená disková kvóta"},
    SystemError{EROFS, "súborový systém je len na čítanie"},
    SystemError{EIO, "chyba čítania alebo zápisu na disk"},
    SystemError{ENOTEMPTY, "priečinok nie je prázdny"},
    SystemError{EBUSY, "súbor alebo priečinok sa používa"},
};

} // namespace

// The text has no full stop at the end; fileSystemText adds its own after it.
std::string systemErrorText(int errorNumber) {
    for (const auto& row : systemErrors) {
        if (row.number == errorNumber) {
            return std::string(row.text);
        }
    }
    return "systémová chyba č. " + std::to_string(errorNumber);
}

// The person is read just for numbers 2511 to 2513; for other numbers the default argument makes
// no difference.
std::string databaseErrorText(std::uint32_t number, const CurrentPerson& person) {
    std::string prefix;
    switch (number) {
    case 9999:
        // Returns at once, so this message carries neither a number nor a bracket.
        return std::string(interruptedText);
    case 2511:
        prefix = "Rodné číslo " + birthNumber(person) + " už existuje v tabuľke Osoby ! [Kód: ";
        break;
    case 2512:
        prefix = "Rodné číslo " + birthNumber(person) + " už existuje v tabuľke TP ! [Kód: ";
        break;
    case 2513:
        prefix = "Neplatný interný identifikačný kód adresy: " + addressId(person) + "! [Kód: ";
        break;
    default: {
        // Numbers outside the table, negative ones taken as unsigned among them, get the default row.
        const auto it = std::lower_bound(rows.begin(), rows.end(), number,
                                         [](const Row& row, std::uint32_t n) { return row.number < n; });
        // lower_bound yields the first row whose number is not smaller, which need not be a match.
        // For 2122 it is the row itself; for 2123 it is row 2125, so the numbers differ and the
        // default text is used. For 8000 it is the end of the table, which must be tested before
        // the row is read. An unsorted row would make existing numbers fall back to the default
        // text.
        prefix =
            (it != rows.end() && it->number == number) ? std::string(it->text) : std::string(defaultText);
    }
    }
    // Number 5175, for example, ends in "[Kód: 5175]".
    return prefix + std::to_string(number) + "]";
}

} // namespace crk

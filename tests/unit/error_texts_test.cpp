/*
 * Checks the text that a database error number turns into: a known number gives its message
 * followed by the code in brackets, an unknown one gives the code alone. Three numbers, 2511 to
 * 2513, put data of the current person into the message and have a test of their own, with and
 * without such a person.
 */
#include "core/error_texts.h"

#include <gtest/gtest.h>

namespace crk {
namespace {

// Every row of the table as the user reads it, with or without a blank before "!", and numbers
// next to the rows, which fall to the default row.
TEST(DatabaseErrorText, RowsDefaultAndInterruption) {
    // The numbers without a message sit beside known ones, so a row matched as a range would show:
    // 2007 before 2008, 7201 after 7200, and 2510 and 2514 around the three rows tested below.
    // 4294967295 is the largest 32-bit value and must not be printed as -1. 9999 is the one row
    // here that carries no code, and 9998 next to it is an ordinary unknown number.
    const std::pair<std::uint32_t, std::string> cases[] = {
        {2008, "ISAM Memory allocation failure ! [Kód: 2008]"},
        {2121, "Stĺpec nenájdený ! [Kód: 2121]"},
        {2122, "Tabuľka nenájdená ! [Kód: 2122]"},
        {2125, "Chybný názov tabuľky ! [Kód: 2125]"},
        {2141, "Chýba parameter uloženej procedúry ! [Kód: 2141]"},
        {2208, "Vstupný parameter uloženej procedúry bol skrátený ! [Kód: 2208]"},
        {5004, "Databáza neexistuje, resp. nemáte dostatočné prístupové práva pre prístup do databázy. "
               "Definičný súbor databázy nenájdený ! [Kód: 5004]"},
        {5033, "Chyba pri otváraní definičného súboru databázy ! [Kód: 5033]"},
        {5054, "Nemáte dostatočné prístupové práva pre vykonanie príkazu ! [Kód: 5054]"},
        {5067, "Tabuľka musí byť otvorená v exkluzívnom móde ! [Kód: 5067]"},
        {5132, "Neplatný názov databázového objektu ! [Kód: 5132]"},
        {5141, "Aktuálny záznam má podriadené vety ! [Kód: 5141]"},
        {5146, "Obmedzenie referenčnej integrity zabránilo dokončeniu procesu! [Kód: 5146]"},
        {5147, "Údaj nemôže mať hodnotu NULL! [Kód: 5147]"},
        {5148, "Údaj nemôže byť aktualizovaný na nižšiu hodnotu ako je preddefinovaná minimálna hodnota! "
               "[Kód: 5148]"},
        {5154, "Uložená procedúra skončila s chybou ! [Kód: 5154]"},
        {5175, "Indexy sú nekonzistentné ! [Kód: 5175]"},
        {5177, "Automatické operácie /TRIGGER/ boli prerušené ! [Kód: 5177]"},
        {6415, "Systém nie je pripravený na sieťovú komunikáciu ! [Kód: 6415]"},
        {6420, "Databázový server nenájdený ! [Kód: 6420]"},
        {6423, "Authentication failed ! [Kód: 6423]"},
        {7008, "Nepodarilo sa otvoriť tabuľku, indexový súbor ! [Kód: 7008]"},
        {7057, "Pri aktualizácii záznamu došlo k chybe ! /Očakávam jednoznačný údaj/ [Kód: 7057]"},
        {7076, "Pre aktuálny záznam chýba veta v nadriadenej tabuľke ! [Kód: 7076]"},
        {7077, "Nepodarilo sa otvoriť definičný súbor databázy ! [Kód: 7077]"},
        {7078, "Pri prihlásení používateľa došlo k chybe. Meno používateľa alebo heslo nie je správne ! "
               "[Kód: 7078]"},
        {7079, "Aktuálny používateľ nemá právo čítať aktuálnu tabuľku ! [Kód: 7079]"},
        {7087, "Permission not granted for the requested operation ! [Kód: 7087]"},
        {7113, "Prihlásenie používateľa do databázy bolo zablokované správcom ! [Kód: 7113]"},
        {7200, "Chyba SQL servera ! [Kód: 7200]"},
        {0, "[Kód: 0]"},
        {1234, "[Kód: 1234]"},
        {2007, "[Kód: 2007]"},
        {2510, "[Kód: 2510]"},
        {2514, "[Kód: 2514]"},
        {7201, "[Kód: 7201]"},
        {9998, "[Kód: 9998]"},
        {4294967295u, "[Kód: 4294967295]"},
        {9999, "Prerušené používateľom !"},
    };
    for (const auto& [number, text] : cases) {
        // The number is added to the failure message, since the texts alone would not tell which
        // row of the loop went wrong.
        EXPECT_EQ(databaseErrorText(number), text) << number;
    }
}

TEST(DatabaseErrorText, BirthNumberAndAddressRowsUseTheCurrentPerson) {
    // The blank before the first part and the blank and tab after the second must vanish, so that
    // the two parts join as 801231/1234. The number 17 goes into the address row alone.
    CurrentPerson person{" 801231", "1234 \t", 17, true};
    EXPECT_EQ(databaseErrorText(2511, person),
              "Rodné číslo 801231/1234 už existuje v tabuľke Osoby ! [Kód: 2511]");
    EXPECT_EQ(databaseErrorText(2512, person),
              "Rodné číslo 801231/1234 už existuje v tabuľke TP ! [Kód: 2512]");
    EXPECT_EQ(databaseErrorText(2513, person), "Neplatný interný identifikačný kód adresy: 17! [Kód: 2513]");
    // The wizard never has a current person: the rows still say what kind of record was refused.
    EXPECT_EQ(databaseErrorText(2511), "Rodné číslo ?/? už existuje v tabuľke Osoby ! [Kód: 2511]");
    // Without a person the address code reads "?" and not 0, which would look like a real code.
    EXPECT_EQ(databaseErrorText(2513), "Neplatný interný identifikačný kód adresy: ?! [Kód: 2513]");
}

} // namespace
} // namespace crk

#include "core/error_texts.h"

#include <gtest/gtest.h>

namespace crk {
namespace {

TEST(DatabaseErrorText, RowsDefaultAndInterruption) {
    const std::pair<std::uint32_t, std::string> cases[] = {
        {5004, "Databáza neexistuje, resp. nemáte dostatočné prístupové práva pre prístup do databázy. "
               "Definičný súbor databázy nenájdený ! [Kód: 5004]"},
        {7200, "Chyba SQL servera ! [Kód: 7200]"},
        {5146, "Obmedzenie referenčnej integrity zabránilo dokončeniu procesu! [Kód: 5146]"},
        {5147, "Údaj nemôže mať hodnotu NULL! [Kód: 5147]"},
        {2008, "ISAM Memory allocation failure ! [Kód: 2008]"},
        {0, "[Kód: 0]"},
        {1234, "[Kód: 1234]"},
        {4294967295u, "[Kód: 4294967295]"},
        {9999, "Prerušené používateľom !"},
    };
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(databaseErrorText(number), text) << number;
    }
}

TEST(DatabaseErrorText, BirthNumberAndAddressRowsUseTheCurrentPerson) {
    CurrentPerson person{" 801231", "1234 \t", 17, true};
    EXPECT_EQ(databaseErrorText(2511, person),
              "Rodné číslo 801231/1234 už existuje v tabuľke Osoby ! [Kód: 2511]");
    EXPECT_EQ(databaseErrorText(2512, person),
              "Rodné číslo 801231/1234 už existuje v tabuľke TP ! [Kód: 2512]");
    EXPECT_EQ(databaseErrorText(2513, person), "Neplatný interný identifikačný kód adresy: 17! [Kód: 2513]");
    // The wizard never has a current person: the rows still say what kind of record was refused.
    EXPECT_EQ(databaseErrorText(2511), "Rodné číslo ?/? už existuje v tabuľke Osoby ! [Kód: 2511]");
    EXPECT_EQ(databaseErrorText(2513), "Neplatný interný identifikačný kód adresy: ?! [Kód: 2513]");
}

} // namespace
} // namespace crk

/*
 * Pins down how the starter's argument list becomes a dictionary argument, a connection type and a
 * third text, and how a path and a folder are cut out of the first argument. One table checks
 * acceptance alone, the next test reads the parsed fields, and the others call the helpers
 * directly, so a failure points at the list check or at one helper. dictionaryPath stops at the
 * first semicolon while directoryPart looks past it, and the tables hold that difference.
 */
#include "core/arguments.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace crk {
namespace {

TEST(Arguments, AcceptsTwoOrThreeWithTypeZeroOrOne) {
    struct Case {
        std::vector<std::string> args;
        bool accepted;
    };
    // 256 would turn into 0 if it were narrowed to eight bits before the range check, and "1x"
    // would pass as 1 if text after the digits were ignored.
    const Case cases[] = {
        {{}, false},
        {{"/d/Obec.add"}, false},
        {{"/d/Obec.add", "0"}, true},
        {{"/d/Obec.add", "1"}, true},
        {{"/d/Obec.add", "0", "anything"}, true},
        {{"/d/Obec.add", "0", "x", "y"}, false},
        {{"/d/Obec.add", "2"}, false},
        {{"/d/Obec.add", "-1"}, false},
        {{"/d/Obec.add", "abc"}, false},
        {{"/d/Obec.add", ""}, false},
        {{"/d/Obec.add", "256"}, false},
        {{"/d/Obec.add", "1x"}, false},
        {{"", "0"}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseArguments(c.args).has_value(), c.accepted) << ::testing::PrintToString(c.args);
    }
}

TEST(Arguments, KeepsTheWholeFirstArgumentAndTheThird) {
    const std::vector<std::string> args{"D:\\Data\\Obec.add;X", "1", "from"};
    const auto parsed = parseArguments(args);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->cesta, "D:\\Data\\Obec.add;X");
    EXPECT_EQ(parsed->connType, 1);
    EXPECT_EQ(parsed->from, "from");
}

TEST(Arguments, ConnectionTypeTextThatIsNoWholeNumberGives99) {
    EXPECT_EQ(connectionTypeNumber("abc"), 99);
    EXPECT_EQ(connectionTypeNumber(""), 99);
    EXPECT_EQ(connectionTypeNumber(" 1"), 99);
    EXPECT_EQ(connectionTypeNumber("-1"), -1);
    EXPECT_EQ(connectionTypeNumber("+1"), 1);
}

TEST(DictionaryPath, IsTheTextBeforeTheFirstSemicolon) {
    EXPECT_EQ(dictionaryPath("D:\\Data\\Obec.add;X"), "D:\\Data\\Obec.add");
    EXPECT_EQ(dictionaryPath("/data/Obec.add;a;b"), "/data/Obec.add");
    EXPECT_EQ(dictionaryPath(";X"), "");
    EXPECT_EQ(dictionaryPath(" /data/Obec.add "), " /data/Obec.add ");
}

TEST(DirectoryPart, TakesTheWholeArgumentUpToItsLastSeparator) {
    // A separator after the semicolon still counts, and a colon ends the folder part only behind
    // one leading letter: "d:" stays, while "ab:" and "1:" give an empty text.
    const std::pair<std::string, std::string> cases[] = {
        {"D:\\Data\\Obec.add;X", "D:\\Data"},
        {"D:\\Obec.add", "D:\\"},
        {"D:Obec.add", "D:"},
        {"/data/reg/Obec.add", "/data/reg"},
        {"/Obec.add", "/"},
        {"Obec.add", ""},
        {"Obec.add;X", ""},
        {"\\\\server\\share\\Obec.add", "\\\\server\\share"},
        {"/data/Obec.add;sub/dir", "/data/Obec.add;sub"},
        {"a/b:c/Obec.add", "a/b:c"},
        {"ab:Obec.add", ""},
        {"1:Obec.add", ""},
        {"d:Obec.add", "d:"},
    };
    for (const auto& [cesta, expected] : cases) {
        EXPECT_EQ(directoryPart(cesta), expected) << cesta;
    }
}

} // namespace
} // namespace crk

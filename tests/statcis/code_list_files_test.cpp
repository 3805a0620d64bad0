#include "statcis/code_list_files.h"
#include "support/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace crk::statcis {
namespace {

void write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

TEST(CodeListFiles, JsonStringsEscapeWhatJsonNeeds) {
    EXPECT_EQ(jsonString("Gabčíkovo"), "\"Gabčíkovo\"");
    EXPECT_EQ(jsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(jsonString(std::string("x\ny\t\x01", 5)), "\"x\\u000ay\\u0009\\u0001\"");
}

TEST(CodeListFiles, BuildsOneDocumentFromTheEightFiles) {
    test::TempFolder dir;
    for (const auto name : codeLists) {
        write(dir / (std::string(name) + ".csv"), "Id\n");
    }
    write(dir / "OBCE.CSV", "IdObce;NazPlS\n528595;\"Staré; Mesto\"\n");
    std::filesystem::remove(dir / "Obce.csv");
    const auto document = codeListDocument(dir.path());
    EXPECT_NE(document.find("\"Obce\":{\"source\":\"OBCE.CSV\",\"columns\":[\"IdObce\",\"NazPlS\"],"
                            "\"rows\":[[2,[\"528595\",\"Staré; Mesto\"]]]}"),
              std::string::npos)
        << document;
    EXPECT_NE(document.find("\"Kraje\":{\"source\":\"Kraje.csv\",\"columns\":[\"Id\"],\"rows\":[]}"),
              std::string::npos);
}

TEST(CodeListFiles, NamesTheFileThatIsMissingOrBad) {
    test::TempFolder dir;
    for (const auto name : codeLists) {
        write(dir / (std::string(name) + ".csv"), "Id\n1\n");
    }
    write(dir / "Okresy.csv", "Id,Nazov\n1,A\n2\n");
    EXPECT_THROW(
        try { codeListDocument(dir.path()); } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Okresy.csv, riadok 3: 1 polí namiesto 2");
            throw;
        },
        std::runtime_error);
    write(dir / "Okresy.csv", "Id,Nazov\n1,A\n");
    std::filesystem::remove(dir / "VelkObce.csv");
    EXPECT_THROW(
        try { codeListDocument(dir.path()); } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "chýba súbor VelkObce.csv");
            throw;
        },
        std::runtime_error);
}

} // namespace
} // namespace crk::statcis

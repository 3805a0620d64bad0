/*
 * Checks how a folder of CSV files becomes one JSON document, and which folders are refused. The
 * folder tests first write a valid file for each name in codeLists and then replace or remove
 * single ones, so the result can be traced to that change. Refusals are recognised by the text of
 * a std::runtime_error, which has to name the file concerned.
 */
#include "statcis/code_list_files.h"
#include "support/temp_folder.h"

#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace crk::statcis {
namespace {

// The temporary stream closes at the end of the statement, so the text is on disk before the next
// step. Existing content is replaced, and binary mode keeps line ends as given.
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
    // Upper case in name and extension must still be found as Obce, and "source" must repeat the
    // name as it is on disk. The semicolon inside the quotes is data, so the row has two fields;
    // its leading 2 is the line in the file.
    write(dir / "OBCE.CSV", "IdObce;NazPlS\n528595;\"Staré; Mesto\"\n");
    std::filesystem::remove(dir / "Obce.csv");
    const auto document = codeListDocument(dir.path());
    EXPECT_NE(document.find("\"Obce\":{\"source\":\"OBCE.CSV\",\"columns\":[\"IdObce\",\"NazPlS\"],"
                            "\"rows\":[[2,[\"528595\",\"Staré; Mesto\"]]]}"),
              std::string::npos)
        << document;
    // A file with nothing but its header is valid and gives an empty list of rows.
    EXPECT_NE(document.find("\"Kraje\":{\"source\":\"Kraje.csv\",\"columns\":[\"Id\"],\"rows\":[]}"),
              std::string::npos);
}

TEST(CodeListFiles, NamesTheFileThatIsMissingOrBad) {
    test::TempFolder dir;
    for (const auto name : codeLists) {
        write(dir / (std::string(name) + ".csv"), "Id\n1\n");
    }
    // The third line has one field under two column names.
    write(dir / "Okresy.csv", "Id,Nazov\n1,A\n2\n");
    EXPECT_THROW(
        try { codeListDocument(dir.path()); } catch (const std::runtime_error& e) {
            // The text is checked here, then the exception is thrown on so that EXPECT_THROW can
            // check its type.
            EXPECT_STREQ(e.what(), "Okresy.csv, riadok 3: 1 polí namiesto 2");
            throw;
        },
        std::runtime_error);
    // Okresy.csv is made valid again, leaving the missing file as the one thing to report.
    write(dir / "Okresy.csv", "Id,Nazov\n1,A\n");
    std::filesystem::remove(dir / "VelkObce.csv");
    EXPECT_THROW(
        try { codeListDocument(dir.path()); } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "chýba súbor VelkObce.csv");
            throw;
        },
        std::runtime_error);
}

// Whoever may write into the CSV folder must not make the program read, and repeat in its errors,
// a file that they could not read themselves: only regular files of the folder are read.
TEST(CodeListFiles, AnythingButARegularFileIsRefusedUnread) {
    test::TempFolder dir;
    const auto secret = dir / "secret.txt";
    write(secret, "Secret-First-Line,1\n");
    // The owner may still read the file, so a program that followed the link would get the text;
    // the refusal cannot come from the permissions.
    std::filesystem::permissions(secret, std::filesystem::perms::owner_read);
    const auto csv = dir / "csv";
    const struct {
        const char* kind;
        std::function<void(const std::filesystem::path&)> make;
    } cases[] = {
        {"a symbolic link to a file", [&](const auto& p) { std::filesystem::create_symlink(secret, p); }},
        {"a symbolic link to nothing",
         [&](const auto& p) { std::filesystem::create_symlink(dir / "no", p); }},
        {"a folder", [](const auto& p) { std::filesystem::create_directory(p); }},
        {"a pipe", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each case starts from a new folder. remove_all deletes a link itself and not its target,
        // so secret.txt survives for the next case.
        std::filesystem::remove_all(csv);
        std::filesystem::create_directory(csv);
        for (const auto name : codeLists) {
            write(csv / (std::string(name) + ".csv"), "Id\n1\n");
        }
        std::filesystem::remove(csv / "Okresy.csv");
        c.make(csv / "Okresy.csv");
        try {
            codeListDocument(csv);
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), ::testing::StartsWith("Okresy.csv: "));
            // The message may name the entry in the folder but must not quote what a link leads
            // to.
            EXPECT_THAT(e.what(), ::testing::Not(::testing::HasSubstr("Secret")));
        }
    }
}

} // namespace
} // namespace crk::statcis

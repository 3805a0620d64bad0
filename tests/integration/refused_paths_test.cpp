// What a new user may give that no dictionary can be made of: each ends at once with a Slovak line that
// names the cause, and nothing is made or removed (no instance folder, no descriptor).
#include "core/creation_sequence.h"
#include "dbclient/descriptor.h"
#include "support/hostile_command_lines.h"
#include "support/recording_observer.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace crk {
namespace {

namespace fs = std::filesystem;

TEST(RefusedPaths, EachEndsWithItsCauseInSlovakAndLeavesNothing) {
    test::TempFolder dir;
    test::ScopedConfigDir config(dir / "cfg");
    const auto in = [&](const std::string& name) { return (dir / "reg" / name).string(); };
    // A row without prepare keeps the default settings, and one without type keeps 0. The texts in
    // said expect unprintable bytes escaped, as a backslash with "n" or "xE9". The literal with
    // that byte is split because "c" is a hex digit and would be read as part of the escape. The
    // long stem makes a name of 254 bytes with ".add" but 257 with ".pgdata", over the usual limit
    // of 255.
    const struct {
        const char* name;
        std::string path;
        std::function<void(dbclient::Settings&)> prepare;
        std::string said;
        unsigned char type{0};
    } cases[] = {
        {"a blank at the end", in("Obec.add "), {}, "končí medzerou"},
        {"a new line in the path", in("Ob\nec.add"), {}, "Ob\\nec.add obsahuje riadiaci znak"},
        {"a byte that is no UTF-8",
         in("Ob\xE9"
            "c.add"),
         {},
         "Ob\\xE9c.add nie je text v kódovaní UTF-8"},
        {"a folder", in("folder"), {}, "nie je definičný súbor databázy: je priečinok"},
        {"a folder by its separator", in("folder") + "/", {}, "je priečinok"},
        {"a plain text file", in("text.add"), {}, "je súbor s iným obsahom"},
        {"a link to a system file", in("passwd.add"), {}, "je symbolický odkaz"},
        {"a link to nothing", in("nowhere.add"), {}, "je symbolický odkaz"},
        // The file's name fits the file system, its instance folder's "<stem>.pgdata" does not.
        {"a 250-character stem", in(std::string(250, 'a') + ".add"), {}, ".pgdata v ceste"},
        {"an empty administrator password", in("Obec.add"),
         [](dbclient::Settings& s) { s.administratorPassword.clear(); },
         "Nastavenie AdministratorPassword v súbore " + (dir / "cfg" / "settings.ini").string() +
             " je prázdne"},
        {"no remote server", in("Obec.add"), {}, "Nastavenie RemoteServer", 1},
    };
    test::makeThingsThatAreNoDictionary(dir / "reg");
    // Taken after the obstacles are made and compared after each row, so a leftover is reported
    // under the row that caused it.
    const auto before = test::entriesBelow(dir / "reg");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CreationRequest request;
        // With ";X" behind it, the blank of "Obec.add " is no longer at the end of the given text,
        // and must still be noticed.
        request.cesta = c.path + ";X";
        request.connType = c.type;
        request.scripts = {"", "", "", "", ""};
        // An empty std::function throws when called, so rows without a change skip it.
        if (c.prepare) {
            c.prepare(request.settings);
        }
        test::RecordingObserver page;
        EXPECT_EQ(runCreation(request, page), CreationOutcome::Failed);
        // The first step fails and the other six are never reached.
        EXPECT_EQ(page.marks(), "!......");
        ASSERT_EQ(page.memo.size(), 1u);
        EXPECT_THAT(page.memo[0], ::testing::HasSubstr(c.said));
        // Matters most for the path with a new line, which must not break the message in two.
        EXPECT_THAT(page.memo[0], ::testing::Not(::testing::HasSubstr("\n")));
        EXPECT_EQ(page.boxes, page.memo);
        EXPECT_EQ(test::entriesBelow(dir / "reg"), before) << "something was made or removed";
    }
    // Both sides count bytes: "á" takes two in UTF-8, so the untouched file has 10.
    EXPECT_EQ(fs::file_size(in("text.add")), std::string("poznámky\n").size());
}

} // namespace
} // namespace crk

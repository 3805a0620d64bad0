/*
 * Checks that loading the settings also completes the file on disk: a missing file is made, a
 * partial one gets the missing keys appended, and both end up readable and writable by the owner
 * alone. Each test works in a temporary folder of its own.
 */
#include "dbclient/settings.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace crk::dbclient {
namespace {

namespace fs = std::filesystem;

TEST(Settings, AMissingFileIsCreatedWithTheDefaultsForTheOwnerAlone) {
    test::TempFolder dir;
    const auto settings = loadSettings(dir / "cfg");
    EXPECT_EQ(settings.administratorPassword, "mux-3816");
    EXPECT_EQ(settings.publicPassword, "Lumira");
    EXPECT_EQ(settings.adminPassword, "");
    EXPECT_EQ(settings.remoteServer, "");
    EXPECT_EQ(fs::status(dir / "cfg" / "settings.ini").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(Settings, GivenValuesStayAndMissingKeysAreAdded) {
    test::TempFolder dir;
    fs::create_directories(dir / "cfg");
    std::ofstream(dir / "cfg" / "settings.ini")
        << "; mine\n[Settings]\nAdministratorPassword=it's = secret\n";
    const auto settings = loadSettings(dir / "cfg");
    // The value has an equals sign of its own, so the line must be split at the first one.
    EXPECT_EQ(settings.administratorPassword, "it's = secret");
    EXPECT_EQ(settings.publicPassword, "Lumira");
    std::stringstream text;
    text << std::ifstream(dir / "cfg" / "settings.ini").rdbuf();
    EXPECT_EQ(text.str(), "; mine\n[Settings]\nAdministratorPassword=it's = secret\nPublicPassword=Lumira\n"
                          "AdminPassword=\nRemoteServer=\n");
    // A plain stream made this file with the process's usual permissions, so the load has to
    // narrow an existing file too.
    EXPECT_EQ(fs::status(dir / "cfg" / "settings.ini").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

} // namespace
} // namespace crk::dbclient

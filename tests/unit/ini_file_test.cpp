/*
 * Checks that editing an ini text changes just the named key and leaves comments, order and other
 * sections alone.
 */
#include "dbclient/ini_file.h"

#include <gtest/gtest.h>

namespace crk::dbclient {
namespace {

TEST(IniFile, SetReplacesOrAddsAndKeepsEverythingElse) {
    auto ini = IniFile::parse("; comment\n[Databases]\nOther=/o.add\npelta = /old.add\n\n[More]\nx=1\n");
    // Names match regardless of case, so the set below replaces "pelta" instead of adding a second
    // key.
    EXPECT_EQ(ini.value("databases", "PELTA"), "/old.add");
    ini.set("Databases", "Pelta", "/new.add");
    ini.set("Databases", "Extra", "/e.add");
    ini.set("Fresh", "k", "v=w");
    EXPECT_EQ(ini.text(),
              "; comment\n[Databases]\nOther=/o.add\nPelta=/new.add\nExtra=/e.add\n\n[More]\nx=1\n\n"
              "[Fresh]\nk=v=w\n");
    EXPECT_EQ(ini.value("Fresh", "k"), "v=w");
    EXPECT_FALSE(ini.value("More", "Pelta"));
}

} // namespace
} // namespace crk::dbclient

#pragma once

#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace crk::test {

// A register as the register application meets it, for the tests of the real client drivers: made
// by the real creation sequence beside the sample code lists, with the small municipality of the
// pgTAP helpers, a person with Slovak letters in the register (RC 700101/0001, "Ďurčková Ľubica",
// with a permanent residence) and another one (700102/0002, "Nováková Eva"), an
// editor made by sp_CreateNewUser, and its instance started by `crkorlan-admin start --port`, so that
// it listens on its socket and on a TCP port of the loopback address.
class DriverRegister : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    static inline const std::string editor = "referent";
    static inline const std::string editorPassword = "referent-heslo-7";
    static inline std::unique_ptr<TempFolder> dir;
    static inline std::unique_ptr<ScopedConfigDir> config;
    static inline std::string socketFolder; // the instance's socket folder (port 5432)
    static inline int tcpPort = 0;          // on 127.0.0.1
};

} // namespace crk::test

#pragma once

#include "core/creation_sequence.h"
#include "dbclient/connection.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace crk::test {

// How the administrator "DbSys" opens the dictionary at the path.
dbclient::ConnectionParams administrator(const std::string& dictionaryPath,
                                         const dbclient::Settings& settings = {});

// A suite whose tests share one dictionary made by the real creation sequence.
class DictionarySuite : public ::testing::Test {
protected:
    // From SetUpTestSuite: creates <temporary folder>/Obec.add with these scripts and settings.
    static void createDictionary(const ScriptTexts& scripts, const dbclient::Settings& settings = {});
    static void TearDownTestSuite();
    // A new connection of the administrator to the suite's dictionary.
    static std::unique_ptr<dbclient::Connection> open();
    // A new connection of another principal to the suite's dictionary.
    static std::unique_ptr<dbclient::Connection> login(const std::string& user, const std::string& password);

    static inline std::unique_ptr<TempFolder> dir;
    static inline std::unique_ptr<ScopedConfigDir> config;
    static inline dbclient::ConnectionParams params;
};

} // namespace crk::test

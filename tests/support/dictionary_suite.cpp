/*
 * Creates one register dictionary for a whole test suite and opens connections to it.
 * createDictionary must succeed first, because it fills the params from which open and login build
 * their connections. The temporary folder stays in place until TearDownTestSuite, so the tests in
 * between share the same data.
 */
#include "support/dictionary_suite.h"

#include "support/recording_observer.h"

namespace crk::test {

// Only fills in the parameters and does not connect, so tests that create their own dictionary can
// use it too.
dbclient::ConnectionParams administrator(const std::string& dictionaryPath,
                                         const dbclient::Settings& settings) {
    dbclient::ConnectionParams params;
    params.databasePath = dictionaryPath;
    params.username = "DbSys";
    params.password = settings.administratorPassword;
    return params;
}

void DictionarySuite::createDictionary(const ScriptTexts& scripts, const dbclient::Settings& settings) {
    dir = std::make_unique<TempFolder>();
    config = std::make_unique<ScopedConfigDir>(dir->path() / "cfg");
    CreationRequest request;
    request.cesta = (dir->path() / "Obec.add").string();
    request.scripts = scripts;
    request.settings = settings;
    RecordingObserver page;
    ASSERT_EQ(runCreation(request, page), CreationOutcome::Created)
        << (page.memo.empty() ? "" : page.memo[0]);
    // ASSERT_EQ returns from the function on failure, so params are set only for a dictionary that
    // was really created.
    params = administrator(request.cesta, request.settings);
}

void DictionarySuite::TearDownTestSuite() {
    // config was made for a path inside dir, so it is released before the folder.
    config.reset();
    dir.reset();
}

std::unique_ptr<dbclient::Connection> DictionarySuite::open() {
    auto conn = std::make_unique<dbclient::Connection>(params);
    conn->connect();
    return conn;
}

std::unique_ptr<dbclient::Connection> DictionarySuite::login(const std::string& user,
                                                             const std::string& password) {
    // A copy, so that later calls of open still log in as the administrator.
    auto other = params;
    other.username = user;
    other.password = password;
    auto conn = std::make_unique<dbclient::Connection>(other);
    conn->connect();
    return conn;
}

} // namespace crk::test

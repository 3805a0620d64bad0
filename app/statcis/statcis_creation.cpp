/*
 * Creates the code-list dictionary and fills it, turning exceptions into a message and an outcome.
 * createCodeListDictionary first looks for reasons to stop, then reads the CSV folder if there is
 * one, and only then lets createDatabase and fillDictionary do their work. Those two use separate
 * connections built from the same base parameters, and they report failure by throwing.
 */
#include "statcis/statcis_creation.h"

#include "core/arguments.h"
#include "core/creation_checks.h"
#include "core/failure_text.h"
#include "dbclient/create_database_statement.h"
#include "dbclient/descriptor.h"
#include "dbclient/error.h"
#include "scripts/embedded_scripts.h"
#include "statcis/code_list_files.h"

#include <exception>

namespace crk::statcis {

namespace {

constexpr const char* administrator = "DbSys";

// Holds what both connections share. The caller adds the target: connectPath for creating the
// dictionary, databasePath for working inside it.
dbclient::ConnectionParams params(const StatcisRequest& request) {
    dbclient::ConnectionParams p;
    p.serverType = request.serverType;
    p.username = administrator;
    p.password = request.settings.administratorPassword;
    p.remoteServer = request.settings.remoteServer;
    p.principals = dbclient::codeListPrincipals(request.settings);
    return p;
}

// Connects through the directory part of the path, since the dictionary itself does not exist yet.
void createDatabase(const StatcisRequest& request) {
    auto p = params(request);
    p.connectPath = directoryPart(request.dictionaryPath);
    dbclient::Connection directory(p);
    directory.connect();
    directory.execute(
        dbclient::createDatabaseStatement(request.dictionaryPath, request.settings.administratorPassword));
}

// The order matters: the script runs before the load calls, and the batch that marks completion
// comes last. Without a document the sample lists are loaded.
void fillDictionary(const StatcisRequest& request, const std::optional<std::string>& document,
                    std::ostream& out) {
    auto p = params(request);
    p.databasePath = request.dictionaryPath;
    dbclient::Connection connection(p);
    connection.connect();
    connection.setPasswordSettings(request.settings);
    connection.executeBatch(scripts::statcis());
    out << "Číselníky vytvorené.\n";
    if (document) {
        // The document travels as a bound parameter, so quotes in its text need no escaping in the
        // statement.
        connection.query("SELECT load_code_lists($1::jsonb)", {*document});
    } else {
        connection.query("SELECT load_sample_code_lists()");
    }
    out << "Číselníky naplnené.\n";
    // An exception in any earlier step skips this batch, and with it the completion mark.
    dbclient::BatchOptions complete;
    complete.marksCreationComplete = true;
    connection.executeBatch("ANALYZE Kraje, Okresy, Obce, KatUz, Posty, StatyOSN, IdObcPSC, VelkObce;",
                            complete);
}

} // namespace

StatcisOutcome createCodeListDictionary(const StatcisRequest& request, std::ostream& out, std::ostream& err) {
    try {
        // Only a complete dictionary ends here; in any other state the request goes on to
        // creationRefusal.
        if (dbclient::dictionaryState(request.dictionaryPath) == dbclient::DictionaryState::Complete) {
            err << "Databáza " << request.dictionaryPath << " už existuje.\n";
            return StatcisOutcome::AlreadyExists;
        }
        const unsigned char connType = request.serverType == dbclient::ServerType::Remote ? 1 : 0;
        if (const auto refusal = creationRefusal(request.dictionaryPath, connType, request.settings)) {
            err << "Chyba: " << *refusal << '\n';
            return StatcisOutcome::Failed;
        }
        // Stays empty when there is no csvFolder. An exception while reading the files goes
        // straight to the catch below, past createDatabase.
        std::optional<std::string> document;
        if (request.csvFolder) {
            document = codeListDocument(*request.csvFolder);
        }
        createDatabase(request);
        out << "Databáza " << request.dictionaryPath << " vytvorená.\n";
        fillDictionary(request, document, out);
        out << "Databáza číselníkov úspešne vytvorená.\n";
        return StatcisOutcome::Created;
    } catch (const std::exception& failure) {
        err << "Chyba: " << failureTextKeepingStatementWords(failure) << '\n';
        return StatcisOutcome::Failed;
    }
}

} // namespace crk::statcis

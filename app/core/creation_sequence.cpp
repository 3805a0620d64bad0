#include "core/creation_sequence.h"

#include "core/arguments.h"
#include "core/creation_checks.h"
#include "core/creation_texts.h"
#include "core/failure_text.h"
#include "dbclient/alias_file.h"
#include "dbclient/code_lists.h"
#include "dbclient/connection.h"
#include "dbclient/create_database_statement.h"
#include "dbclient/descriptor.h"
#include "dbclient/linked_instance.h"
#include "dbclient/settings.h"
#include "scripts/embedded_scripts.h"

#include <array>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace crk {

namespace {

constexpr std::string_view windowAlias = "Pelta";
constexpr std::string_view administrator = "DbSys";

constexpr std::array<CreationStep, 5> scriptSteps{CreationStep::Tables, CreationStep::Functions,
                                                  CreationStep::Views, CreationStep::Procedures,
                                                  CreationStep::Users};

// Failures that are no database error at all end with a message too (failureText), so that no run
// ever stops without a sign.

class Sequence {
public:
    Sequence(const CreationRequest& request, CreationObserver& observer)
        : request_(request), observer_(observer), path_(dictionaryPath(request.cesta)),
          file_(dbclient::toFilesystemPath(path_)),
          serverType_(request.connType == 1 ? dbclient::ServerType::Remote : dbclient::ServerType::Local) {}

    CreationOutcome run() {
        if (dbclient::dictionaryState(file_) == dbclient::DictionaryState::Complete) {
            observer_.memoLine(texts::dictionaryExistsLine(path_));
            return CreationOutcome::AlreadyExists;
        }
        if (!createDictionary() || !createDictionaryObjects()) {
            return CreationOutcome::Failed;
        }
        observer_.memoLine(texts::successLine1);
        observer_.memoLine(texts::successLine2);
        return CreationOutcome::Created;
    }

private:
    bool createDictionary() {
        observer_.processPendingEvents();
        observer_.bringToFront();
        observer_.setCursor(ScreenCursor::Normal);
        begin(CreationStep::CreateDatabase);
        observer_.processPendingEvents();
        observer_.setCursor(ScreenCursor::Busy);
        if (const auto refusal = creationRefusal(path_, request_.connType, request_.settings)) {
            fail(CreationStep::CreateDatabase, *refusal);
            observer_.setCursor(ScreenCursor::Normal);
            return false;
        }
        bool ok = false;
        try {
            dbclient::Connection directory(connectionParams({}, directoryPart(request_.cesta)));
            directory.connect();
            directory.execute(
                dbclient::createDatabaseStatement(path_, request_.settings.administratorPassword));
            // The scripts run on whatever "Pelta" names: point it at this dictionary first. The alias
            // outlives this process, so it names the file whatever folder its reader starts in.
            dbclient::pointAlias(dbclient::configDirectory(), windowAlias,
                                 std::filesystem::absolute(file_).lexically_normal().string());
            observer_.stepSucceeded(CreationStep::CreateDatabase);
            ok = true;
        } catch (const std::exception& failure) {
            fail(CreationStep::CreateDatabase, failureText(failure, ErrorNumberShown::Sql));
        }
        observer_.setCursor(ScreenCursor::Normal);
        return ok;
    }

    bool createDictionaryObjects() {
        begin(CreationStep::Connect);
        if (dbclient::dictionaryState(file_) == dbclient::DictionaryState::Absent) {
            // The row that gets the failure mark shows, as every failed step does, its running caption.
            fail(CreationStep::Connect, texts::dictionaryFileMissingLine(path_));
            return false;
        }
        try {
            connection_.emplace(connectionParams(std::string(windowAlias), {}));
            connection_->connect();
            connection_->setPasswordSettings(request_.settings);
            runsOwnScripts();
            observer_.stepSucceeded(CreationStep::Connect);
        } catch (const std::exception& failure) {
            observer_.setCursor(ScreenCursor::Normal);
            fail(CreationStep::Connect, failureText(failure, ErrorNumberShown::Client));
            return false;
        }
        for (std::size_t i = 0; i < scriptSteps.size(); ++i) {
            if (scriptSteps[i] == CreationStep::Views) {
                startLinkedInstances();
            }
            const bool ok = runScript(scriptSteps[i], request_.scripts[i]);
            if (scriptSteps[i] == CreationStep::Views) {
                letGoOfLinkedInstances();
            }
            if (!ok) {
                return false;
            }
        }
        return true;
    }

    // Session settings for the creation's own scripts; the dictionary holds the same with them as
    // without them.
    // - The server layer's event trigger that keeps users' objects from taking reserved names runs at
    //   the end of every DDL statement and would cost a sixth of the creation on the scripts' thousand
    //   statements. It fires only in a session of the origin role: the scripts run as a replica's would
    //   (their statements write no register rows, so no row trigger or referential check is skipped).
    //   Nobody else can write in the dictionary meanwhile: its principals come with the last script.
    // - The commits of the first four scripts do not wait for the disk: the last script's commit, which
    //   marks the dictionary complete, waits for all of them.
    // - The system procedures' queries are planned once for the session, not again on every call: the
    //   table script calls them about six hundred times on empty tables, and re-planning their catalog
    //   queries for each call (a function's plan cache does so while a custom plan looks cheaper than
    //   the generic one) costs a third of the script.
    void runsOwnScripts() {
        connection_->execute("SET session_replication_role = replica");
        connection_->execute("SET synchronous_commit = off");
        connection_->execute("SET plan_cache_mode = force_generic_plan");
    }

    // The view script makes the register's copy of the code lists through the link that the table
    // script has just made, so the code-list dictionary must run meanwhile: the one at the place the
    // creation's own link names (as the descriptor records it at the end), when the dictionary holds that
    // link. The creation made the link itself: its target is trusted. One that is missing or cannot be
    // started is left out; the view script then says that the code lists were not copied.
    void startLinkedInstances() {
        try {
            if (connection_->query(dbclient::ownCodeListLink, {std::string(dbclient::codeListPlace)})
                    .empty()) {
                return;
            }
            const auto file = std::filesystem::absolute(file_).lexically_normal();
            const auto codeLists =
                (file.parent_path() / dbclient::toFilesystemPath(dbclient::codeListPlace)).lexically_normal();
            if (auto lease =
                    dbclient::local::acquireLinked(codeLists, request_.settings.administratorPassword)) {
                linked_.push_back(std::move(lease));
            }
        } catch (const std::exception&) {
            // not there, not startable, or no link table (the table script made none): nothing started
        }
    }

    // The register's session closes its connections to the linked servers, so that nothing of this
    // process keeps them busy; an instance this process started is stopped when it ends (or at
    // stopIdleInstances), unless other clients use it by then.
    void letGoOfLinkedInstances() {
        if (linked_.empty()) {
            return;
        }
        try {
            connection_->query("SELECT system.postgres_fdw_disconnect_all()");
        } catch (const std::exception&) {
            // the session is gone: so are its connections to the linked servers
        }
        linked_.clear();
    }

    bool runScript(CreationStep step, std::string_view script) {
        observer_.setCursor(ScreenCursor::Busy);
        begin(step);
        observer_.processPendingEvents();
        bool ok = false;
        try {
            dbclient::BatchOptions options;
            options.marksCreationComplete = step == scriptSteps.back();
            if (options.marksCreationComplete) {
                connection_->execute("SET synchronous_commit = on"); // see runsOwnScripts
            }
            connection_->executeBatch(script, options);
            observer_.stepSucceeded(step);
            ok = true;
        } catch (const std::exception& failure) {
            fail(step, failureText(failure, ErrorNumberShown::Sql));
        }
        observer_.setCursor(ScreenCursor::Normal);
        observer_.processPendingEvents();
        return ok;
    }

    void begin(CreationStep step) { observer_.stepStarted(step, texts::stepRunningCaption(step)); }

    void fail(CreationStep step, const std::string& message) {
        observer_.memoLine(message);
        observer_.stepFailed(step);
        observer_.setCursor(ScreenCursor::Normal);
        observer_.errorBox(message);
    }

    dbclient::ConnectionParams connectionParams(std::string alias, std::string connectPath) const {
        dbclient::ConnectionParams params;
        params.aliasName = std::move(alias);
        params.connectPath = std::move(connectPath);
        params.serverType = serverType_;
        params.username = administrator;
        params.password = request_.settings.administratorPassword;
        params.remoteServer = request_.settings.remoteServer;
        params.principals = dbclient::registerPrincipals(request_.settings);
        return params;
    }

    const CreationRequest& request_;
    CreationObserver& observer_;
    const std::string path_;           // as the user gave it: shown, and named in CREATE DATABASE
    const std::filesystem::path file_; // the same path as the file system reads it
    const dbclient::ServerType serverType_;
    // The linked dictionaries' instances while the view script runs; released after the connection.
    std::vector<std::shared_ptr<dbclient::local::Lease>> linked_;
    std::optional<dbclient::Connection> connection_; // the window's connection, open until the end
};

} // namespace

ScriptTexts embeddedScripts() {
    return {scripts::tables(), scripts::functions(), scripts::views(), scripts::procedures(),
            scripts::users()};
}

CreationOutcome runCreation(const CreationRequest& request, CreationObserver& observer) {
    return Sequence(request, observer).run();
}

} // namespace crk

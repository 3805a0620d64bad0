// The order in which the creation sequence shows each step, on local instances in a temporary folder:
// every report to the observer is written down as one line and compared with the whole run.
#include "core/arguments.h"
#include "core/creation_sequence.h"
#include "core/creation_texts.h"
#include "core/error_texts.h"
#include "dbclient/alias_file.h"
#include "dbclient/descriptor.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace crk {
namespace {

using Trace = std::vector<std::string>;

std::string stepNumber(CreationStep step) {
    return std::to_string(static_cast<int>(step) + 1);
}

// Writes down every report; `onReport` may act on the world between two reports.
class TraceObserver final : public CreationObserver {
public:
    void stepStarted(CreationStep step, std::string_view caption) override {
        add("start " + stepNumber(step) + " " + std::string(caption));
    }
    void stepSucceeded(CreationStep step) override { add("ok " + stepNumber(step)); }
    void stepFailed(CreationStep step) override { add("fail " + stepNumber(step)); }
    void memoLine(std::string_view text) override { add("memo " + std::string(text)); }
    void errorBox(std::string_view message) override { add("box " + std::string(message)); }
    void setCursor(ScreenCursor cursor) override {
        add(cursor == ScreenCursor::Busy ? "cursor busy" : "cursor normal");
    }
    void processPendingEvents() override { add("events"); }
    void bringToFront() override { add("front"); }

    Trace trace;
    std::function<void(const std::string&)> onReport;

private:
    void add(std::string line) {
        trace.push_back(line);
        if (onReport) {
            onReport(line);
        }
    }
};

// What the page shows of each part of a run, in the order it must show it.
Trace concat(std::initializer_list<Trace> parts) {
    Trace all;
    for (const Trace& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

std::string started(CreationStep step) {
    return "start " + stepNumber(step) + " " + std::string(texts::stepRunningCaption(step));
}

Trace stepOneBegins() {
    return {"events", "front",      "cursor normal", started(CreationStep::CreateDatabase),
            "events", "cursor busy"};
}

Trace failure(CreationStep step, const std::string& message) {
    return {"memo " + message, "fail " + stepNumber(step), "cursor normal", "box " + message};
}

Trace scriptStep(CreationStep step, const std::string& failureMessage = {}) {
    Trace part{"cursor busy", started(step), "events"};
    part = concat({part,
                   failureMessage.empty() ? Trace{"ok " + stepNumber(step)} : failure(step, failureMessage),
                   {"cursor normal", "events"}});
    return part;
}

Trace allScriptsSucceed() {
    return concat({scriptStep(CreationStep::Tables),
                   scriptStep(CreationStep::Functions),
                   scriptStep(CreationStep::Views),
                   scriptStep(CreationStep::Procedures),
                   scriptStep(CreationStep::Users),
                   {"memo " + std::string(texts::successLine1), "memo " + std::string(texts::successLine2)}});
}

class CreationSequence : public ::testing::Test {
protected:
    CreationRequest request(const std::string& cesta, unsigned char type = 0) const {
        CreationRequest r;
        r.cesta = cesta;
        r.connType = type;
        r.scripts = {"", "", "", "", ""};
        return r;
    }

    std::string folder(const std::string& name) const { return (dir / name).string(); }

    test::TempFolder dir;
    test::ScopedConfigDir config{dir / "cfg"};
};

TEST_F(CreationSequence, ASuccessfulRunShowsEveryStepInOrder) {
    TraceObserver page;
    const auto path = folder("ok/Obec.add");
    ASSERT_EQ(runCreation(request(path + ";X"), page), CreationOutcome::Created) << page.trace.back();
    EXPECT_EQ(page.trace, concat({stepOneBegins(),
                                  {"ok 1", "cursor normal", started(CreationStep::Connect), "ok 2"},
                                  allScriptsSucceed()}));
    EXPECT_EQ(dbclient::resolveAlias(dir / "cfg", "Pelta"), path);
}

// The alias is read later by programs started in any folder: it names the dictionary by its whole path.
TEST_F(CreationSequence, TheAliasNamesTheDictionaryByItsWholePath) {
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    TraceObserver page;
    const auto outcome = runCreation(request("rel\\Obec.add"), page);
    std::filesystem::current_path(previous);
    ASSERT_EQ(outcome, CreationOutcome::Created) << page.trace.back();
    EXPECT_EQ(dbclient::resolveAlias(dir / "cfg", "Pelta"), folder("rel/Obec.add"));
}

// Each step that fails shows its message once in the memo and once in the box, with the number the
// step passes: SQLErrorCode for the creation and the scripts, ClientErrorCode for the connection.
TEST_F(CreationSequence, AFailingStepShowsItsMessageAndNothingRunsAfterIt) {
    const std::string missing = (dir / "elsewhere" / "Other.add").string();
    struct Case {
        const char* name;
        std::string cesta;
        unsigned char type;
        std::string remoteServer;
        int failingScript; // index of a script made to fail, or -1
        std::function<void(const std::string&)> onReport;
        Trace expected;
    };
    const std::string tableMissing = databaseErrorText(2122);
    const Case cases[] = {
        // The remote server's client number would be 6420; the step passes the SQL number, 0.
        {"unreachable server",
         folder("r/Obec.add"),
         1,
         "127.0.0.1:1",
         -1,
         {},
         concat({stepOneBegins(), failure(CreationStep::CreateDatabase, "[Kód: 0]"), {"cursor normal"}})},
        // A connection whose alias names a missing dictionary: client number 5004, SQL number 0.
        {"connection fails",
         folder("c/Obec.add"),
         0,
         {},
         -1,
         [&](const std::string& report) {
             if (report == "ok 1") {
                 dbclient::pointAlias(dir / "cfg", "Pelta", missing);
             }
         },
         concat({stepOneBegins(),
                 {"ok 1", "cursor normal", started(CreationStep::Connect), "cursor normal"},
                 failure(CreationStep::Connect, databaseErrorText(5004))})},
        // A failing statement: client number 7200, SQL number 2122.
        {"tables fail",
         folder("t/Obec.add"),
         0,
         {},
         0,
         {},
         concat({stepOneBegins(),
                 {"ok 1", "cursor normal", started(CreationStep::Connect), "ok 2"},
                 scriptStep(CreationStep::Tables, tableMissing)})},
        {"procedures fail",
         folder("p/Obec.add"),
         0,
         {},
         3,
         {},
         concat({stepOneBegins(),
                 {"ok 1", "cursor normal", started(CreationStep::Connect), "ok 2"},
                 scriptStep(CreationStep::Tables),
                 scriptStep(CreationStep::Functions),
                 scriptStep(CreationStep::Views),
                 scriptStep(CreationStep::Procedures, tableMissing)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = request(c.cesta, c.type);
        r.settings.remoteServer = c.remoteServer;
        if (c.failingScript >= 0) {
            r.scripts[static_cast<std::size_t>(c.failingScript)] = "SELECT * FROM tabulka_ktora_neexistuje;";
        }
        TraceObserver page;
        page.onReport = c.onReport;
        EXPECT_EQ(runCreation(r, page), CreationOutcome::Failed);
        EXPECT_EQ(page.trace, c.expected);
    }
}

// Failures that are no database error still end with a word in the memo and in the box.
TEST_F(CreationSequence, EndingsWithoutADatabaseErrorStillSaySo) {
    TraceObserver bare;
    EXPECT_EQ(runCreation(request("Obec.add"), bare), CreationOutcome::Failed);
    ASSERT_GT(bare.trace.size(), stepOneBegins().size());
    const std::string said = bare.trace[stepOneBegins().size()];
    ASSERT_GT(said.size(), std::string("memo ").size()) << said;
    EXPECT_EQ(
        bare.trace,
        concat({stepOneBegins(), failure(CreationStep::CreateDatabase, said.substr(5)), {"cursor normal"}}));

    // The dictionary file is gone when the connection step begins: that step says so.
    const auto path = folder("gone/Obec.add");
    TraceObserver gone;
    gone.onReport = [&](const std::string& report) {
        if (report == "ok 1") {
            std::filesystem::remove(path);
        }
    };
    EXPECT_EQ(runCreation(request(path), gone), CreationOutcome::Failed);
    EXPECT_EQ(gone.trace, concat({stepOneBegins(),
                                  {"ok 1", "cursor normal", started(CreationStep::Connect)},
                                  failure(CreationStep::Connect, texts::dictionaryFileMissingLine(path))}));
}

// "\" separates folders as "/" does, also where the sequence looks for the dictionary file. A file
// at the path that is no dictionary of ours is left alone, and said to be no dictionary file: the
// first step fails with that line.
TEST_F(CreationSequence, AnExistingDictionaryIsSaidAndLeftAlone) {
    const std::string backslashed = folder("b") + "\\sub\\Obec.add";
    TraceObserver first;
    ASSERT_EQ(runCreation(request(backslashed), first), CreationOutcome::Created) << first.trace.back();
    EXPECT_EQ(dbclient::dictionaryState(dir / "b/sub/Obec.add"), dbclient::DictionaryState::Complete);

    std::filesystem::create_directories(dir / "foreign");
    const std::string foreign = folder("foreign/Obec.add");
    std::ofstream(foreign) << "not a dictionary\n";
    TraceObserver existing;
    EXPECT_EQ(runCreation(request(backslashed), existing), CreationOutcome::AlreadyExists);
    EXPECT_EQ(existing.trace, Trace{"memo " + texts::dictionaryExistsLine(backslashed)});
    TraceObserver page;
    EXPECT_EQ(runCreation(request(foreign + ";X"), page), CreationOutcome::Failed);
    EXPECT_EQ(page.trace, concat({stepOneBegins(),
                                  failure(CreationStep::CreateDatabase,
                                          texts::notADictionaryFileLine(foreign, texts::holdsSomethingElse)),
                                  {"cursor normal"}}));
    std::ifstream kept(foreign);
    std::string line;
    std::getline(kept, line);
    EXPECT_EQ(line, "not a dictionary");
}

} // namespace
} // namespace crk

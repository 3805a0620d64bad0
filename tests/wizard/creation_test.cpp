// The wizard end to end: Next runs the real creation sequence on a local instance in a temporary
// folder, and the progress page shows what it reported.
#include "core/error_texts.h"
#include "dbclient/descriptor.h"
#include "support/temp_folder.h"
#include "wizard/wizard_window.h"
#include "wizard_test_support.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

using namespace crk;
using namespace crk::wizard;
using namespace crk::wizard::testing;

namespace {

// The limit for one whole run, the making of a real database instance included. Past it the test
// program is aborted.
constexpr int creationTimeoutMs = 240'000;

// The tables script replaced by one that fails on a table nobody made.
CreationOutcome runWithFailingTables(const CreationRequest& request, CreationObserver& observer) {
    // The request is const, so a copy is changed. The rest stays as given, and the two steps
    // before the tables are really carried out.
    CreationRequest failing = request;
    failing.scripts[0] = "SELECT * FROM tabulka_ktora_neexistuje;";
    return runCreation(failing, observer);
}

// What the page showed at the end of a run, copied out because the window is gone once run()
// returns.
struct Result {
    QString marks; // per step: + success, ! failure, . none
    QStringList enabledLabels;
    QStringList memo;
    QStringList buttons;
    QList<CaughtBox> boxes;
};

} // namespace

class CreationTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempFolder> folder_;
    std::unique_ptr<test::ScopedConfigDir> config_;

    // The file need not exist, nor its folder: the tests name paths such as "obec/Obec.add" and
    // leave the making to the run.
    QString dictionary(const char* name) const { return QString::fromStdString((*folder_ / name).string()); }

    // Presses Next and waits for the run to end; the page it ends on is saved as a screenshot.
    Result run(const QString& cesta, const CreationRunner& runner, const QString& screenshot) {
        WizardWindow window(Arguments{cesta.toStdString(), 0, {}}, {}, runner);
        // Has to be in place before Next is pressed: an error box holds the run until it is
        // closed, and no one else would close it.
        BoxCatcher catcher;
        window.show();
        QTest::mouseClick(part<QPushButton>(window, "ButtonNext"), Qt::LeftButton);
        // The wait keeps the event loop turning, which the run's reports and its error box need.
        // The abort ends the program at once, because a QVERIFY cannot be used in a method that
        // returns a value.
        if (!QTest::qWaitFor([&] { return !window.creationRunning(); }, creationTimeoutMs)) {
            qFatal("the creation did not end in time");
        }
        // Handles what is still pending, so that the picture and the readings below show the
        // settled page.
        QCoreApplication::processEvents();
        const QDir screenshots(QStringLiteral(CRK_SCREENSHOT_DIR));
        screenshots.mkpath(".");
        window.grab().save(screenshots.filePath(screenshot + ".png"));
        Result result;
        for (int step = 0; step < creationStepCount; ++step) {
            const Mark mark = markOf(window, step);
            result.marks += mark == Mark::Success ? '+' : mark == Mark::Failure ? '!' : '.';
            if (part(window, stepLabels[step])->isEnabled()) {
                result.enabledLabels << part<QLabel>(window, stepLabels[step])->text();
            }
        }
        const QString memo = part<QPlainTextEdit>(window, "MemoPriebeh")->toPlainText();
        // Splitting an empty text would give a list with one empty line, which would not compare
        // equal to an empty memo.
        result.memo = memo.isEmpty() ? QStringList{} : memo.split('\n');
        result.buttons = visibleButtons(window);
        result.boxes = catcher.boxes;
        return result;
    }

    // The captions of the first count steps, as their labels read once these steps have started.
    static QStringList runningCaptions(int count) {
        QStringList captions;
        for (int step = 0; step < count; ++step) {
            captions << q(texts::stepRunningCaption(static_cast<CreationStep>(step)));
        }
        return captions;
    }

private Q_SLOTS:
    void initTestCase() {
        folder_ = std::make_unique<test::TempFolder>();
        config_ = std::make_unique<test::ScopedConfigDir>(*folder_ / "cfg");
    }

    void cleanupTestCase() {
        // The configuration setting is put back first, while the folder it points at still exists.
        config_.reset();
        folder_.reset(); // stops the instances and removes the folder
    }

    void successfulRun() {
        const QString path = dictionary("obec/Obec.add");
        // The ";X" is not part of the file's path. The second run below leaves it out and must
        // still find the same dictionary.
        const Result result = run(path + ";X", runCreation, "real_success");
        QCOMPARE(result.marks, QStringLiteral("+++++++"));
        QCOMPARE(result.enabledLabels, runningCaptions(creationStepCount));
        QCOMPARE(result.memo, (QStringList{q(texts::successLine1), q(texts::successLine2)}));
        QCOMPARE(result.buttons, QStringList{"ButtonFinish"});
        QVERIFY(result.boxes.isEmpty());
        QCOMPARE(dbclient::dictionaryState(path.toStdString()), dbclient::DictionaryState::Complete);

        // A second run at the same path touches nothing and says so.
        const Result again = run(path, runCreation, "real_already_exists");
        // The run ends before its first step starts, so no row is enabled or marked and the memo
        // line is the whole report. It is no error, hence no box.
        QCOMPARE(again.marks, QStringLiteral("......."));
        QVERIFY(again.enabledLabels.isEmpty());
        QCOMPARE(again.memo, QStringList{q(texts::dictionaryExistsLine(path.toStdString()))});
        QCOMPARE(again.buttons, QStringList{"ButtonFinish"});
        QVERIFY(again.boxes.isEmpty());
    }

    void failingTablesScript() {
        // 2122 is the number for a table that was not found, which the replaced script brings
        // about on the real server.
        const QString message = QString::fromStdString(databaseErrorText(2122));
        const Result result = run(dictionary("chyba/Obec.add"), runWithFailingTables, "real_failing_tables");
        QCOMPARE(result.marks, QStringLiteral("++!...."));
        // Two steps succeed, the third fails and the last four are never started. The failed step
        // had started too, so three captions are in their running form.
        QCOMPARE(result.enabledLabels, runningCaptions(3));
        QCOMPARE(result.memo, QStringList{message});
        QCOMPARE(result.buttons, QStringList{"ButtonFinish"});
        QCOMPARE(result.boxes.size(), 1);
        QCOMPARE(result.boxes.first().title, QStringLiteral("Chyba"));
        QCOMPARE(result.boxes.first().text, message);
        QCOMPARE(result.boxes.first().buttons, QStringList{"OK"});
    }
};

QTEST_MAIN(CreationTest)
#include "creation_test.moc"

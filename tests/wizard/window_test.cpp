// The wizard window without a server: the command-line refusal, the pages as laid out, and how the
// progress page follows a run's reports. Runs are stand-ins that report as the sequence does.
#include "core/error_texts.h"
#include "wizard/fonts.h"
#include "wizard/help.h"
#include "wizard/path_label.h"
#include "wizard/startup.h"
#include "wizard/wizard_window.h"
#include "wizard_test_support.h"

#include <QDesktopServices>
#include <QFile>
#include <QPlainTextEdit>
#include <QSemaphore>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>
#include <stdexcept>

using namespace crk;
using namespace crk::wizard;
using namespace crk::wizard::testing;

namespace {

// The third argument stays empty, and the type is 0 unless a test asks for another.
Arguments arguments(const char* cesta, unsigned char connType = 0) {
    return Arguments{cesta, connType, {}};
}

// Looks through the top-level widgets by object name and not by visibility, so a window that was
// made but never shown counts as well.
bool anyWizardWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "fCreateKorlan") {
            return true;
        }
    }
    return false;
}

QStringList memoLines(const QWidget& window) {
    const QString text = part<QPlainTextEdit>(window, "MemoPriebeh")->toPlainText();
    // An empty memo gives an empty list; a split would give one empty line.
    return text.isEmpty() ? QStringList{} : text.split('\n');
}

// Lets a stand-in run go on one stage at a time.
struct Gate {
    // Released by the run, taken by the test: the run has come to its next stop.
    QSemaphore reached;
    // Released by the test, taken by the run: it may go on.
    QSemaphore open;
    // Called on the run's thread. It first tells the test that the run has arrived and then
    // blocks, so each call needs one open.release() from the test; without it the run never ends.
    void pass() {
        reached.release();
        open.acquire();
    }
};

// Keeps the event loop turning while it waits, so the window can handle the reports sent before
// the stop. A success uses up one arrival, so the next call waits for the next stop; after 5
// seconds the result is false.
bool waitUntilReached(Gate& gate) {
    return QTest::qWaitFor([&] { return gate.reached.tryAcquire(); }, 5000);
}

enum class Ending { Success, FailingTables, Throwing, Silent };

} // namespace

// Lets Ending be a column of a test's data table. The macro specialises a Qt template and so has
// to stand outside the namespaces.
Q_DECLARE_METATYPE(Ending)

class WindowTest : public QObject {
    Q_OBJECT

public Q_SLOTS:
    // A public slot because QDesktopServices calls it by its name as text, which the compiler
    // cannot check; a renaming has to be repeated in help().
    void recordUrl(const QUrl& url) { openedUrls << url; }

private:
    QTemporaryDir config_;
    // Filled by recordUrl while help() has it installed as the handler, in the order of the calls.
    QList<QUrl> openedUrls;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(config_.isValid());
        // Set before the first test makes a window, so that the user's own configuration is not
        // used. The folder is a member and lasts until the last test has run.
        qputenv("CRKORLAN_CONFIG_DIR", config_.path().toUtf8());
    }

    void refusedCommandLine_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("one") << QStringList{"/data/Obec.add"};
        QTest::newRow("four") << QStringList{"/data/Obec.add", "0", "x", "y"};
        QTest::newRow("type 2") << QStringList{"/data/Obec.add", "2"};
        QTest::newRow("type -1") << QStringList{"/data/Obec.add", "-1"};
        QTest::newRow("type abc") << QStringList{"/data/Obec.add", "abc"};
        QTest::newRow("type empty") << QStringList{"/data/Obec.add", ""};
        // Reduced to eight bits, 256 would be 0 and would pass for a valid type.
        QTest::newRow("type 256") << QStringList{"/data/Obec.add", "256"};
        QTest::newRow("empty dictionary") << QStringList{"", "0"};
    }

    void refusedCommandLine() {
        QFETCH(QStringList, args);
        BoxCatcher catcher;
        // Starts as true so that the check below fails if the callback was never called.
        bool windowWhileBoxShown = true;
        catcher.whileShown = [&] { windowWhileBoxShown = anyWizardWindow(); };
        // A refusal is told to the user by the box and not by the exit code, which stays 0.
        QCOMPARE(runWizard(utf8(args)), 0);
        QCOMPARE(catcher.boxes.size(), 1);
        const CaughtBox& box = catcher.boxes.first();
        QCOMPARE(box.title, QStringLiteral("Informácia"));
        QCOMPARE(box.text, QStringLiteral("Nesúhlasí počet a(lebo) typ vstupných parametrov"));
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.buttons, QStringList{"OK"});
        // Checked at two moments: no window stood behind the box, and none was made after it was
        // closed.
        QVERIFY(!windowWhileBoxShown);
        QVERIFY(!anyWizardWindow());
    }

    void acceptedCommandLine_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("cesta");
        QTest::addColumn<int>("connType");
        QTest::newRow("local") << QStringList{"/data/Obec.add", "0"} << "/data/Obec.add" << 0;
        QTest::newRow("remote, from")
            << QStringList{"D:\\Data\\Obec.add;X", "1", "Korlan"} << "D:\\Data\\Obec.add;X" << 1;
    }

    void acceptedCommandLine() {
        QFETCH(QStringList, args);
        QFETCH(QString, cesta);
        QFETCH(int, connType);
        BoxCatcher catcher;
        // Takes the command line without running the wizard, so the parsed values can be read
        // here.
        const auto accepted = acceptCommandLine(utf8(args));
        // A box that opened a little late would still be caught within this wait.
        QTest::qWait(60);
        QVERIFY(catcher.boxes.isEmpty());
        QVERIFY(accepted);
        // The path is kept whole, ";X" included; the window cuts it when it shows it.
        QCOMPARE(QString::fromStdString(accepted->cesta), cesta);
        QCOMPARE(int(accepted->connType), connType);
    }

    // Options that Qt would take for its own are the starter's arguments like any other, and bytes
    // that are no UTF-8 stay as they are.
    void commandLineIsTakenAsGiven() {
        // The last name is written as two literals because "c" is a hex digit: in one literal the
        // escape would read on as \xE9c. The closing null is not counted, which makes the count
        // six.
        const char* const argv[] = {"crkorlan",
                                    "-reverse",
                                    "0",
                                    "-style",
                                    "/data/Obec ľ.add",
                                    "/data/Ob\xE9"
                                    "c.add",
                                    nullptr};
        QVERIFY(commandLineArguments(6, argv) ==
                (std::vector<std::string>{"-reverse", "0", "-style", "/data/Obec ľ.add",
                                          "/data/Ob\xE9"
                                          "c.add"}));
        // The program's own name is no argument, so a count of 1 gives an empty list.
        QVERIFY(commandLineArguments(1, argv).empty());
    }

    void windowSettings() {
        // The window is never shown in this test, so size, place and focus must be settled by its
        // construction.
        WizardWindow window(arguments("/data/Obec.add"), {});
        QCOMPARE(window.windowTitle(), QStringLiteral("Vytvorenie databázy obyvateľov"));
        QCOMPARE(window.size(), QSize(593, 400));
        // Equal limits mean that the user cannot resize the window, on which the fixed places in
        // layout() rest.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        for (Qt::WindowType absent : {Qt::WindowCloseButtonHint, Qt::WindowSystemMenuHint,
                                      Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint}) {
            QVERIFY(!flags.testFlag(absent));
        }
        QCOMPARE(window.font().pixelSize(), 13);
        QCOMPARE(window.font().family(), fontFamily());
        QCOMPARE(part(window, "ButtonBar")->height(), 42);
        // The focus starts on a widget that is not one of the buttons, so no button has it when
        // the wizard opens.
        QCOMPARE(window.focusWidget(), part(window, "frWizardWatermark1"));
        // Centred in the area that panels and task bars leave free, not on the full screen.
        QCOMPARE(window.frameGeometry().center(),
                 QGuiApplication::primaryScreen()->availableGeometry().center());
    }

    // The window's colour is the button face, also under a style whose window colour differs.
    void windowColourIsTheButtonFace() {
        // The palette belongs to the whole application, so it is kept here and put back once the
        // window in the inner block is gone.
        const QPalette before = QApplication::palette();
        const QColor face(0xd4, 0xd0, 0xc8);
        QPalette differing = before;
        // Far from the button colour, so a page that took over the style's window colour would be
        // noticed.
        differing.setColor(QPalette::Window, QColor(0x20, 0x40, 0x60));
        differing.setColor(QPalette::Button, face);
        QApplication::setPalette(differing);
        {
            WizardWindow window(arguments("/data/Obec.add"), {});
            QCOMPARE(window.palette().color(QPalette::Window), face);
            QCOMPARE(part(window, "wzrdIntrPage1")->palette().color(QPalette::Window), face);
            QCOMPARE(part(window, "PanelPodUvod")->palette().color(QPalette::Window), face);
        }
        QApplication::setPalette(before);
    }

    // The texts are compared exactly, with the five blanks that indent a paragraph and the one at
    // the end of popis3. The "&" in a button's text marks its shortcut letter and is part of what
    // text() returns.
    void welcomePageTexts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("title") << "LabelUvod"
                               << "Vytvorenie databázy obyvateľov VEXA - Pelta !";
        QTest::newRow("popis1")
            << "LabelPopis1"
            << "     Databáza obyvateľov na predvolenej adrese pre aktuálny kód obce a verziu "
               "programu neexistuje. Kliknutím na tlačidlo \"Ďalej>\" program vytvorí databázu:";
        QTest::newRow("popis3") << "LabelPopis3"
                                << "     V prípade, že novú databázu vytvoriť nechcete, kliknite na tlačidlo "
                                   "\"Prerušiť\". ";
        QTest::newRow("dalej") << "LabelUvodTextDalej"
                               << "Pre pokračovanie kliknite na tlačidlo \"Ďalej>\"";
        QTest::newRow("prerusit") << "LabelUvodtextPrerusit"
                                  << "Ak nechcete pokračovať, kliknite na \"Prerušiť\"";
        QTest::newRow("next") << "ButtonNext"
                              << "&Ďalej >";
        QTest::newRow("back") << "ButtonBack"
                              << "< &Späť";
        QTest::newRow("finish") << "ButtonFinish"
                                << "&Dokončiť";
        QTest::newRow("cancel") << "ButtonCancel"
                                << "Prerušiť";
        QTest::newRow("help") << "ButtonHelp"
                              << "&Pomocník";
    }

    void welcomePageTexts() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        WizardWindow window(arguments("/data/Obec.add"), {});
        // Searched as a plain widget because the rows name both labels and buttons; the cast below
        // tells them apart, and a name that is not found fails first.
        auto* found = window.findChild<QWidget*>(name);
        QVERIFY(found);
        if (auto* label = qobject_cast<QLabel*>(found)) {
            QCOMPARE(label->text(), text);
        } else {
            QCOMPARE(qobject_cast<QPushButton*>(found)->text(), text);
        }
    }

    void headers() {
        WizardWindow window(arguments("/data/Obec.add"), {});
        const QStringList subtitles{"Vytvorenie prázdnej databázy", "Databáza obyvateľov"};
        for (int page = 0; page < 2; ++page) {
            // Both pages use the same two header names, so the search has to start at the page;
            // from the window it would find the same header twice.
            QWidget* pageWidget = part<QStackedWidget>(window, "wzrd1")->widget(page);
            auto* title = pageWidget->findChild<QLabel*>("HeaderTitle");
            auto* subtitle = pageWidget->findChild<QLabel*>("HeaderSubtitle");
            QCOMPARE(title->text(), QStringLiteral("VEXA - Register obyvateľov"));
            QVERIFY(title->font().bold());
            QCOMPARE(title->font().pixelSize(), 16);
            QCOMPARE(subtitle->text(), subtitles[page]);
            QCOMPARE(subtitle->font().pixelSize(), 11);
        }
    }

    void dictionaryPathShown_data() {
        QTest::addColumn<QString>("cesta");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "/data/vexa/Obec.add"
                               << "/data/vexa/Obec.add";
        QTest::newRow("with ;") << "/data/vexa/Obec.add;X"
                                << "/data/vexa/Obec.add";
        QTest::newRow("drive form") << "D:\\Data\\Obec.add;X;Y"
                                    << "D:\\Data\\Obec.add";
        // Nothing stands before the semicolon, so the path shown is empty; the window still opens.
        QTest::newRow("; first") << ";Obec.add"
                                 << "";
    }

    void dictionaryPathShown() {
        QFETCH(QString, cesta);
        QFETCH(QString, path);
        WizardWindow window(Arguments{cesta.toStdString(), 0, {}}, {});
        // The path appears on the welcome page and again on the progress page, there behind a
        // caption, and both must be cut at the semicolon.
        QCOMPARE(part<PathLabel>(window, "PanelCesta")->text(), path);
        QCOMPARE(part<PathLabel>(window, "LabelCesta")->text(), "Databáza: " + path);
        // Back and Finish are hidden at the start: there is no earlier page and nothing to finish
        // yet.
        QCOMPARE(visibleButtons(window), (QStringList{"ButtonNext", "ButtonCancel", "ButtonHelp"}));
    }

    void layout() {
        WizardWindow window(arguments("/data/Obec.add"), {});
        // Qt gives a widget's place relative to its parent, so the numbers of widgets in different
        // panels cannot be compared with each other.
        const struct {
            const char* name;
            QRect place;
        } places[] = {
            {"frWizardWatermark1", {0, 0, 164, 360}},
            {"ImgVexaLogo", {0, 0, 164, 92}},
            {"ImgSivePoz1", {0, 88, 164, 57}},
            {"ImgSivePoz6", {0, 302, 164, 57}},
            {"img1", {25, 200, 128, 128}},
            {"PanelPodUvod", {168, 88, 420, 267}},
            {"LabelUvod", {16, 20, 385, 27}},
            {"LabelPopis1", {16, 49, 377, 56}},
            {"PanelCesta", {16, 100, 385, 41}},
            {"LabelPopis3", {16, 139, 377, 45}},
            {"frWizardDedina", {483, 5, 110, 79}},
            {"frWizardModraCiara1", {164, 60, 322, 29}},
            {"img_DbLogo", {542, 11, 32, 32}},
            {"img_OK", {536, 78, 16, 16}},
            {"img_Error", {558, 78, 16, 16}},
            {"PanelPodMemo", {40, 264, 513, 60}},
        };
        for (const auto& [name, place] : places) {
            QCOMPARE(part(window, name)->geometry(), place);
        }
        // For these labels the position alone is checked, not the size.
        QCOMPARE(part(window, "LabelUvodTextDalej")->pos(), QPoint(16, 195));
        QCOMPARE(part(window, "LabelUvodtextPrerusit")->pos(), QPoint(16, 230));
        QCOMPARE(part(window, "LabelCesta")->pos(), QPoint(55, 80));
        for (int step = 0; step < creationStepCount; ++step) {
            // One row per step, 20 pixels apart: step 0 lies at 105 and step 6 at 105 + 120 = 225.
            // The image is 16 high, which leaves 4 pixels between two marks.
            QCOMPARE(part(window, stepLabels[step])->pos(), QPoint(55, 105 + 20 * step));
            QCOMPARE(part(window, stepImages[step])->geometry(), QRect(520, 105 + 20 * step, 16, 16));
        }
        for (const char* button :
             {"ButtonBack", "ButtonNext", "ButtonFinish", "ButtonCancel", "ButtonHelp"}) {
            QCOMPARE(part(window, button)->width(), 75);
        }
        auto* memo = part<QPlainTextEdit>(window, "MemoPriebeh");
        QVERIFY(memo->isReadOnly());
        // A memo that took the focus would catch the keys meant for the window.
        QCOMPARE(memo->focusPolicy(), Qt::NoFocus);
        QCOMPARE(memo->palette().color(QPalette::Base), QApplication::palette().color(QPalette::ToolTipBase));
    }

    // After Next: every row greyed with its caption, no mark, an empty memo and no button, until the
    // run's first memo line; that line leaves Finish alone, and later lines keep it so.
    void nothingToPressUntilTheFirstMemoLine() {
        Gate gate;
        // Written on the run's thread and read on the window's, hence atomic.
        std::atomic<bool> offTheWindowThread{false};
        WizardWindow window(
            arguments("/data/Obec.add"), {}, [&](const CreationRequest&, CreationObserver& observer) {
                offTheWindowThread = QThread::currentThread() != QApplication::instance()->thread();
                // The first of three stops, before any report: the page can be examined just as
                // Next left it.
                gate.pass();
                runStep(observer, CreationStep::CreateDatabase, true);
                gate.pass();
                observer.memoLine("prvý riadok");
                gate.pass();
                observer.memoLine("druhý riadok");
                return CreationOutcome::Created;
            });
        window.show();
        QTest::mouseClick(part<QPushButton>(window, "ButtonNext"), Qt::LeftButton);
        QVERIFY(waitUntilReached(gate));
        QVERIFY(offTheWindowThread);
        // The progress page, the second of the stack, in spite of its name.
        QCOMPARE(part<QStackedWidget>(window, "wzrd1")->currentWidget()->objectName(), "wzrdIntrPage1");
        for (int step = 0; step < creationStepCount; ++step) {
            auto* label = part<QLabel>(window, stepLabels[step]);
            QVERIFY(!label->isEnabled());
            QCOMPARE(label->text(), q(texts::stepCaption(static_cast<CreationStep>(step))));
            QCOMPARE(markOf(window, step), Mark::None);
        }
        QVERIFY(memoLines(window).isEmpty());
        QVERIFY(visibleButtons(window).isEmpty());

        gate.open.release();
        QVERIFY(waitUntilReached(gate));
        // The stop says that the run has sent its report, not that the page already shows it, so
        // this check is repeated for a while.
        QTRY_COMPARE(markOf(window, 0), Mark::Success);
        QVERIFY(part(window, stepLabels[0])->isEnabled());
        // A finished step is not enough to show a button; the first memo line does that.
        QVERIFY(visibleButtons(window).isEmpty());

        gate.open.release();
        QVERIFY(waitUntilReached(gate));
        QTRY_COMPARE(memoLines(window), QStringList{"prvý riadok"});
        QCOMPARE(visibleButtons(window), QStringList{"ButtonFinish"});

        // No stop is left, so the run sends its second line and ends.
        gate.open.release();
        QTRY_VERIFY(!window.creationRunning());
        QCOMPARE(memoLines(window), (QStringList{"prvý riadok", "druhý riadok"}));
        QCOMPARE(visibleButtons(window), QStringList{"ButtonFinish"});
    }

    // labelsEnabled counts rows from the top that have started. A run that throws has started one
    // step and gets no mark for it, so its count is 1 with seven dots; a silent run has 0.
    void endings_data() {
        const QString sqlError = QString::fromStdString(databaseErrorText(7200));
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<QString>("marks"); // per step: + success, ! failure, . none
        QTest::addColumn<int>("labelsEnabled");
        QTest::addColumn<QStringList>("memo");
        QTest::addColumn<QString>("errorBox");
        QTest::newRow("success") << Ending::Success << "+++++++" << 7
                                 << QStringList{q(texts::successLine1), q(texts::successLine2)} << QString();
        QTest::newRow("tables fail") << Ending::FailingTables << "++!...." << 3 << QStringList{sqlError}
                                     << sqlError;
        // The run itself sends no memo line here. The window adds its own, without which Finish
        // would never appear and the page would have no button.
        QTest::newRow("run throws") << Ending::Throwing << "......." << 1
                                    << QStringList{runEndedWithoutReportLine} << QString();
        QTest::newRow("run says nothing")
            << Ending::Silent << "......." << 0 << QStringList{runEndedWithoutReportLine} << QString();
    }

    // Every ending leaves the page as the run reported it, with Finish as the only button.
    void endings() {
        QFETCH(Ending, ending);
        QFETCH(QString, marks);
        QFETCH(int, labelsEnabled);
        QFETCH(QStringList, memo);
        QFETCH(QString, errorBox);
        const std::string sqlError = databaseErrorText(7200);
        WizardWindow window(
            arguments("/data/Obec.add"), {}, [&](const CreationRequest&, CreationObserver& observer) {
                // Makes the check for an override cursor below mean something: however the run
                // ends, the screen must not be left with the busy cursor.
                observer.setCursor(ScreenCursor::Busy);
                switch (ending) {
                case Ending::Success:
                    return succeedingRun(observer);
                case Ending::FailingTables:
                    return runFailingAt(observer, CreationStep::Tables, sqlError);
                case Ending::Throwing:
                    observer.stepStarted(CreationStep::CreateDatabase,
                                         texts::stepRunningCaption(CreationStep::CreateDatabase));
                    // An exception that left a thread would end the program, so the window has to
                    // catch it and treat the run as one that ended without a report.
                    throw std::runtime_error("mimo sekvencie");
                // Leaves the switch and returns Failed below without having reported a step, a
                // line or a box.
                case Ending::Silent:
                    break;
                }
                return CreationOutcome::Failed;
            });
        BoxCatcher catcher;
        window.show();
        QTest::mouseClick(part<QPushButton>(window, "ButtonNext"), Qt::LeftButton);
        QTRY_VERIFY(!window.creationRunning());
        QTRY_COMPARE(memoLines(window), memo);

        for (int step = 0; step < creationStepCount; ++step) {
            // The rows' signs turned back into marks: in "++!....", steps 0 and 1 are successes,
            // step 2 is a failure and the rest have none.
            const Mark expected = marks[step] == '+'   ? Mark::Success
                                  : marks[step] == '!' ? Mark::Failure
                                                       : Mark::None;
            QCOMPARE(markOf(window, step), expected);
            auto* label = part<QLabel>(window, stepLabels[step]);
            // With labelsEnabled 3, steps 0 to 2 must show the running caption and steps 3 to 6
            // still the one from before the start.
            const bool enabled = step < labelsEnabled;
            QCOMPARE(label->isEnabled(), enabled);
            const auto kind = static_cast<CreationStep>(step);
            QCOMPARE(label->text(), q(enabled ? texts::stepRunningCaption(kind) : texts::stepCaption(kind)));
        }
        QCOMPARE(visibleButtons(window), QStringList{"ButtonFinish"});
        QVERIFY(!QApplication::overrideCursor());
        if (errorBox.isEmpty()) {
            QVERIFY(catcher.boxes.isEmpty());
        } else {
            QCOMPARE(catcher.boxes.size(), 1);
            QCOMPARE(catcher.boxes.first().title, QStringLiteral("Chyba"));
            QCOMPARE(catcher.boxes.first().text, errorBox);
            QCOMPARE(catcher.boxes.first().icon, QMessageBox::Critical);
            QCOMPARE(catcher.boxes.first().buttons, QStringList{"OK"});
        }
    }

    // As the creation of the dictionary begins, the run brings the window in front of the others.
    void theRunBringsTheWindowToTheFront() {
        Gate gate;
        WizardWindow window(arguments("/data/Obec.add"), {},
                            [&](const CreationRequest&, CreationObserver& observer) {
                                // Holds the run until another window has become the active one;
                                // otherwise the wizard would be in front anyway and the test would
                                // prove nothing.
                                gate.pass();
                                observer.bringToFront();
                                return succeedingRun(observer);
                            });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(part<QPushButton>(window, "ButtonNext"), Qt::LeftButton);
        QVERIFY(waitUntilReached(gate));
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        gate.open.release();
        // The window system activates a window in its own time, so the state is asked for
        // repeatedly.
        QTRY_VERIFY(window.isActiveWindow());
        QTRY_VERIFY(!window.creationRunning());
    }

    // The error box comes after the memo line and the failure mark, and the run waits until it is closed.
    void errorBoxHoldsTheRun() {
        std::atomic<bool> boxReturned{false};
        WizardWindow window(arguments("/data/Obec.add"), {},
                            [&](const CreationRequest&, CreationObserver& observer) {
                                runFailingAt(observer, CreationStep::Procedures, "chyba procedúr");
                                // Reached when the call above returns, which it does after the box
                                // has been closed.
                                boxReturned = true;
                                return CreationOutcome::Failed;
                            });
        BoxCatcher catcher;
        QStringList memoWhileShown;
        Mark markWhileShown = Mark::None;
        // Starts as true, so the test also fails when no box was ever shown.
        bool returnedWhileShown = true;
        catcher.whileShown = [&] {
            memoWhileShown = memoLines(window);
            markWhileShown = markOf(window, static_cast<int>(CreationStep::Procedures));
            // Gives a run that was not held the time to go on and set the flag before it is read.
            QTest::qWait(100);
            returnedWhileShown = boxReturned;
        };
        window.show();
        QTest::mouseClick(part<QPushButton>(window, "ButtonNext"), Qt::LeftButton);
        QTRY_VERIFY(!window.creationRunning());
        QCOMPARE(catcher.boxes.size(), 1);
        QCOMPARE(memoWhileShown, QStringList{"chyba procedúr"});
        QCOMPARE(markWhileShown, Mark::Failure);
        QVERIFY(!returnedWhileShown);
        QVERIFY(boxReturned);
    }

    // A window destroyed while its run waits for an error box that was never shown lets the run end.
    void aWindowThatGoesFreesItsRun() {
        std::atomic<bool> runEnded{false};
        // Held by pointer so that the test can destroy the window at a chosen moment.
        auto window = std::make_unique<WizardWindow>(arguments("/data/Obec.add"), dbclient::Settings{},
                                                     [&](const CreationRequest&, CreationObserver& observer) {
                                                         observer.errorBox("chyba");
                                                         runEnded = true;
                                                         return CreationOutcome::Failed;
                                                     });
        QTest::mouseClick(part<QPushButton>(*window, "ButtonNext"), Qt::LeftButton);
        // Comes right after the click, before the test waits for any event, so the run's request
        // for a box stays unanswered. The destructor must release the run and wait for its end:
        // the run writes to a local of this test.
        window.reset();
        // Asked once and not repeatedly, because the run must be over when the destructor returns.
        QVERIFY(runEnded);
    }

    void cancelAndFinishClose() {
        WizardWindow welcome(arguments("/data/Obec.add"), {});
        welcome.show();
        QTest::mouseClick(part<QPushButton>(welcome, "ButtonCancel"), Qt::LeftButton);
        QVERIFY(!welcome.isVisible());

        WizardWindow finished(
            arguments("/data/Obec.add"), {},
            [](const CreationRequest&, CreationObserver& observer) { return succeedingRun(observer); });
        finished.show();
        QTest::mouseClick(part<QPushButton>(finished, "ButtonNext"), Qt::LeftButton);
        // Finish appears with the first memo line, which may be before the run ends.
        QTRY_VERIFY(!part(finished, "ButtonFinish")->isHidden());
        // A close asked for during a run is put off, so the click has to wait for the end or the
        // window would still be visible.
        QTRY_VERIFY(!finished.creationRunning());
        QTest::mouseClick(part<QPushButton>(finished, "ButtonFinish"), Qt::LeftButton);
        QVERIFY(!finished.isVisible());
    }

    // A close asked for while the run goes on waits for the run's end.
    void closeWaitsForTheRun() {
        Gate gate;
        WizardWindow window(arguments("/data/Obec.add"), {},
                            [&](const CreationRequest&, CreationObserver& observer) {
                                gate.pass();
                                return succeedingRun(observer);
                            });
        window.show();
        QTest::mouseClick(part<QPushButton>(window, "ButtonNext"), Qt::LeftButton);
        QVERIFY(waitUntilReached(gate));
        window.close();
        // The run stands at the gate, so the request has been noted but not carried out.
        QVERIFY(window.isVisible());
        gate.open.release();
        // The window closes without a second request once the run is over.
        QTRY_VERIFY(!window.isVisible());
        // Both success lines arrived, so the early request did not cut the run's report short.
        QCOMPARE(memoLines(window).size(), 2);
    }

    void help() {
        QFile file(helpFilePath());
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(helpFilePath()));
        const QString html = QString::fromUtf8(file.readAll());
        QVERIFY(html.contains(QStringLiteral("lang=\"sk\"")));

        // Takes over "file" addresses for the duration of the test, so that no browser opens and
        // the addresses can be read.
        QDesktopServices::setUrlHandler("file", this, "recordUrl");
        WizardWindow window(arguments("/data/Obec.add"), {});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        // The key press is meant for the active window, so the activation is awaited first.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_F1);
        QTest::mouseClick(part<QPushButton>(window, "ButtonHelp"), Qt::LeftButton);
        // Removed before the checks, so that a failed one does not leave this object installed as
        // the handler.
        QDesktopServices::unsetUrlHandler("file");

        QCOMPARE(openedUrls.size(), 2);
        QCOMPARE(openedUrls[0].toLocalFile(), helpFilePath());
        // F1 opens the help at a certain place. The id must exist in the file, or a browser would
        // just show the top.
        const QString anchor = openedUrls[0].fragment();
        QVERIFY(!anchor.isEmpty());
        QVERIFY2(html.contains(QStringLiteral("id=\"%1\"").arg(anchor)), qPrintable(anchor));
        // The button opens the same file without a place in it.
        QCOMPARE(openedUrls[1], QUrl::fromLocalFile(helpFilePath()));
    }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"

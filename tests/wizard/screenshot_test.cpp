// Saves a picture of each page of the wizard into the build folder (screenshots/), so that a person can
// look at them: the welcome page, the progress page at the start, in the middle of a run, after a
// success, after a failure, and the error box.
#include "core/error_texts.h"
#include "wizard/wizard_window.h"
#include "wizard_test_support.h"

#include <QDir>
#include <QSemaphore>
#include <QTest>

using namespace crk;
using namespace crk::wizard;
using namespace crk::wizard::testing;

class ScreenshotTest : public QObject {
    Q_OBJECT

    QDir folder_{QStringLiteral(CRK_SCREENSHOT_DIR)};

    void save(QWidget& widget, const QString& name) {
        const QString file = folder_.filePath(name + ".png");
        // A failed check leaves just this helper; the test is marked as failed but goes on in its
        // caller.
        QVERIFY2(widget.grab().save(file), qPrintable(file));
        qInfo("saved %s", qPrintable(file));
    }

    // Runs the window through Next with the given run and saves the page at its end.
    void saveEnding(const QString& name, const CreationRunner& runner, const QString& boxName = {}) {
        WizardWindow window(Arguments{"/home/obec/vexa/data/Obec.add", 0, {}}, {}, runner);
        BoxCatcher catcher;
        // Called while a box is open, the one moment at which it can be pictured. The box is
        // therefore saved before the page on which the run ends.
        catcher.whileShown = [&] {
            if (!boxName.isEmpty()) {
                save(*QApplication::activeModalWidget(), boxName);
            }
        };
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(part<QPushButton>(window, "ButtonNext"), Qt::LeftButton);
        QTRY_VERIFY(!window.creationRunning());
        // Gives the page time to repaint after the last report.
        QTest::qWait(50);
        save(window, name);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(folder_.mkpath(".")); }

    void welcomePage() {
        // No run is given because Next is never pressed. The path carries ";X" to show that the
        // page leaves it out.
        WizardWindow window(Arguments{"/home/obec/vexa/data/Obec.add;X", 0, {}}, {});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        save(window, "1_welcome");
    }

    void progressPageWhileRunning() {
        // The run releases the first two to say where it stands, and the test releases proceed to
        // let it go on. They are declared before the window, so they outlive it and the run that
        // uses them.
        QSemaphore atStart, inTheMiddle, proceed;
        WizardWindow window(Arguments{"/home/obec/vexa/data/Obec.add", 0, {}}, {},
                            [&](const CreationRequest&, CreationObserver& observer) {
                                // Before any report, so the first picture shows the rows as Next
                                // leaves them.
                                atStart.release();
                                proceed.acquire();
                                for (auto step : {CreationStep::CreateDatabase, CreationStep::Connect,
                                                  CreationStep::Tables}) {
                                    runStep(observer, step, true);
                                }
                                // Started but not finished: the fourth row shows its running
                                // caption without a mark, below three rows marked as done.
                                observer.stepStarted(CreationStep::Functions,
                                                     texts::stepRunningCaption(CreationStep::Functions));
                                inTheMiddle.release();
                                proceed.acquire();
                                // The pictures are already taken by now, so this ending needs no
                                // memo line or error box.
                                return CreationOutcome::Failed;
                            });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(part<QPushButton>(window, "ButtonNext"), Qt::LeftButton);
        // Tries again and again instead of blocking, because a blocked window thread could neither
        // paint nor handle the run's reports. After 5 seconds the test fails.
        QVERIFY(QTest::qWaitFor([&] { return atStart.tryAcquire(); }, 5000));
        QTest::qWait(50);
        save(window, "2_progress_start");
        proceed.release();
        QVERIFY(QTest::qWaitFor([&] { return inTheMiddle.tryAcquire(); }, 5000));
        QTest::qWait(50);
        save(window, "3_progress_running");
        proceed.release();
        // The run uses the semaphores and the window of this method, so its end is awaited before
        // they go.
        QTRY_VERIFY(!window.creationRunning());
    }

    void progressPageEndings() {
        saveEnding("4_progress_success", [](const CreationRequest&, CreationObserver& observer) {
            return succeedingRun(observer);
        });
        // The box gets a name here, which makes saveEnding save two pictures from one run.
        saveEnding(
            "5_progress_failure",
            [](const CreationRequest&, CreationObserver& observer) {
                return runFailingAt(observer, CreationStep::Tables, databaseErrorText(7200));
            },
            "6_error_box");
    }
};

QTEST_MAIN(ScreenshotTest)
#include "screenshot_test.moc"

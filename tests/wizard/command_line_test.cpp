// The wizard under command lines that a careless script or a hostile starter may give
// (test::CommandLineGenerator), driven as a user would: Next on the welcome page, every box answered
// with OK, Finish once the run has ended. Each ends with the information box of the refusal or with the
// first step's Slovak error, and nothing is made. The settings leave AdministratorPassword empty, so
// that a command line the window takes up still ends before anything is made. A path that is no UTF-8
// text is also given to the wizard as a program, whose arguments are bytes.
#include "support/hostile_command_lines.h"
#include "support/program_run.h"
#include "support/temp_folder.h"
#include "wizard/startup.h"
#include "wizard/wizard_window.h"
#include "wizard_test_support.h"

#include <QPlainTextEdit>
#include <QTest>
#include <cstdio>
#include <fstream>
#include <string_view>

using namespace crk;
using namespace crk::wizard;
using namespace crk::wizard::testing;

namespace {

namespace fs = std::filesystem;

constexpr unsigned seed = 20260517;

// Plays the user of whatever wizard window is up; a box or a window that stays too long ends the
// program with a message instead of leaving it hanging.
class WizardUser final : public QObject {
public:
    WizardUser() {
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start(20);
        connect(&watchdog_, &QTimer::timeout, this, [] { qFatal("the wizard did not end in time"); });
        watchdog_.setSingleShot(true);
        watchdog_.start(120'000);
    }

    BoxCatcher boxes;
    QStringList memo; // what the progress page showed when Finish was pressed

private:
    void poll() {
        if (QApplication::activeModalWidget()) {
            return;
        }
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = dynamic_cast<WizardWindow*>(widget);
            if (!window || !window->isVisible()) {
                continue;
            }
            if (auto* next = part<QPushButton>(*window, "ButtonNext"); !next->isHidden()) {
                next->click();
            } else if (auto* finish = part<QPushButton>(*window, "ButtonFinish");
                       !finish->isHidden() && !window->creationRunning()) {
                memo = part<QPlainTextEdit>(*window, "MemoPriebeh")->toPlainText().split('\n');
                finish->click();
            }
        }
    }

    QTimer timer_;
    QTimer watchdog_;
};

// The program's own entry in the mode "--as-wizard": what `crkorlan` does with the arguments after
// it, under a WizardUser; each box is printed as a line "title: text".
int runAsWizard(int argc, char** argv) {
    static char programName[] = "crkorlan";
    int qtArgc = 1;
    char* qtArgv[] = {programName, nullptr};
    QApplication application(qtArgc, qtArgv);
    const auto arguments = commandLineArguments(argc, argv);
    WizardUser user;
    const int code = runWizard(arguments);
    for (const CaughtBox& box : user.boxes.boxes) {
        std::printf("%s: %s\n", box.title.toUtf8().constData(), box.text.toUtf8().constData());
    }
    return code;
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempFolder> folder_;
    std::unique_ptr<test::ScopedConfigDir> config_;

private Q_SLOTS:
    void initTestCase() {
        folder_ = std::make_unique<test::TempFolder>();
        config_ = std::make_unique<test::ScopedConfigDir>(*folder_ / "cfg");
        test::makeThingsThatAreNoDictionary(*folder_ / "reg");
    }

    void cleanupTestCase() {
        config_.reset();
        folder_.reset();
    }

    void hostileCommandLines() {
        fs::create_directories(*folder_ / "cfg");
        std::ofstream(*folder_ / "cfg" / "settings.ini", std::ios::trunc)
            << "[Settings]\nAdministratorPassword=\n";
        const auto before = test::entriesBelow(*folder_ / "reg");
        test::CommandLineGenerator generator(*folder_ / "reg", seed);
        for (int i = 0; i < 60; ++i) {
            const test::CommandLine line = generator.next();
            const QByteArray which = "case " + QByteArray::number(i);
            WizardUser user;
            QCOMPARE(runWizard(line.args), 0);
            QVERIFY2(user.boxes.boxes.size() == 1, which.constData());
            const CaughtBox& box = user.boxes.boxes.first();
            if (line.refused) {
                QCOMPARE(box.title, QStringLiteral("Informácia"));
                QCOMPARE(box.text, q(argumentsRefusedText));
            } else {
                QCOMPARE(box.title, QStringLiteral("Chyba"));
                QVERIFY2(box.text.contains(QStringLiteral("Nič sa nevytvorilo")) ||
                             box.text == q(texts::dictionaryPathEmptyLine()),
                         qPrintable(box.text));
                QCOMPARE(user.memo, QStringList{box.text});
            }
        }
        QVERIFY(test::entriesBelow(*folder_ / "reg") == before);
    }

    // With the settings complete, the first step names the bytes and nothing is made.
    void pathThatIsNoUtf8AsAProgram() {
        std::ofstream(*folder_ / "cfg" / "settings.ini", std::ios::trunc) << "[Settings]\n";
        const auto before = test::entriesBelow(*folder_ / "reg");
        const auto path = (*folder_ / "reg" / "Ob\xE9").string() + "c.add";
        const test::Finished finished = test::runProgram(
            QCoreApplication::applicationFilePath().toStdString(), {"--as-wizard", path + ";X", "0"},
            folder_->path(), {{"QT_QPA_PLATFORM", "offscreen"}});
        QCOMPARE(finished.exitCode, 0);
        QVERIFY2(finished.out.starts_with("Chyba: ") &&
                     finished.out.find("Ob\\xE9c.add nie je text v kódovaní UTF-8") != std::string::npos,
                 finished.out.c_str());
        QVERIFY(test::entriesBelow(*folder_ / "reg") == before);
    }
};

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--as-wizard") {
        return runAsWizard(argc - 1, argv + 1);
    }
    QApplication application(argc, argv);
    CommandLineTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "command_line_test.moc"

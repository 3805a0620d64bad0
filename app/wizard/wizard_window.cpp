/*
 * Joins the two pages, the button bar and the worker thread that runs the creation. Next starts
 * the worker; its reports come back through observer_ as queued calls on this window, which passes
 * them to the progress page. The window is both the observer's context and its view, so the page
 * is touched on the window's thread only. The end of the thread leads to creationEnded, and
 * closing is put off until then.
 */
#include "wizard/wizard_window.h"

#include "core/creation_texts.h"
#include "wizard/button_bar.h"
#include "wizard/fonts.h"
#include "wizard/help.h"
#include "wizard/message_boxes.h"
#include "wizard/progress_page.h"
#include "wizard/qt_text.h"
#include "wizard/welcome_page.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>

namespace crk::wizard {

namespace {
constexpr int clientWidth = 593;
constexpr int clientHeight = 400;
constexpr int pageHeight = clientHeight - ButtonBar::barHeight;
} // namespace

WizardWindow::WizardWindow(const Arguments& arguments, const dbclient::Settings& settings,
                           CreationRunner runner, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      arguments_(arguments), runner_(std::move(runner)), observer_(*this, *this) {
    setObjectName("fCreateKorlan");
    setWindowTitle(toQString(texts::applicationTitle));
    setFont(wizardFont(bodyPixelSize));
    QPalette buttonFace = palette(); // the window's colour is the button face, whatever the style's
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);
    setFixedSize(clientWidth, clientHeight);

    request_.cesta = arguments_.cesta;
    request_.connType = arguments_.connType;
    request_.settings = settings;

    pages_ = new QStackedWidget(this);
    pages_->setObjectName("wzrd1");
    pages_->setGeometry(0, 0, clientWidth, pageHeight);
    welcomePage_ = new WelcomePage(pages_);
    progressPage_ = new ProgressPage(pages_);
    pages_->addWidget(welcomePage_);
    pages_->addWidget(progressPage_);

    buttonBar_ = new ButtonBar(this);
    buttonBar_->setGeometry(0, pageHeight, clientWidth, ButtonBar::barHeight);
    buttonBar_->showOnly({WizardButton::Next, WizardButton::Cancel, WizardButton::Help});

    const QString path = QString::fromStdString(dictionaryPath(arguments.cesta));
    welcomePage_->setDictionaryPath(path);
    progressPage_->setDictionaryPath(path);

    connect(buttonBar_->button(WizardButton::Next), &QPushButton::clicked, this, [this] { startCreation(); });
    connect(buttonBar_->button(WizardButton::Cancel), &QPushButton::clicked, this, [this] { close(); });
    connect(buttonBar_->button(WizardButton::Finish), &QPushButton::clicked, this, [this] { close(); });
    connect(buttonBar_->button(WizardButton::Help), &QPushButton::clicked, this, [this] { openHelp(this); });
    auto* f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, this,
            [this] { openHelp(this, QString::fromUtf8(windowHelpKeyword)); });
    // The first line in the memo, whatever it says, leaves Finish as the only way on.
    connect(progressPage_->memo(), &QPlainTextEdit::textChanged, this,
            [this] { buttonBar_->showOnly({WizardButton::Finish}); });

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Moves the window's centre onto the centre of the usable screen area. For an area of 1920
        // by 1040 at the origin that is (959, 519) minus (296, 199), so the window goes to (663,
        // 320).
        move(screen->availableGeometry().center() - rect().center());
    }
    welcomePage_->watermark()->setFocus();
}

WizardWindow::~WizardWindow() {
    // Reports still on their way to a window that goes are dropped; that also frees a run waiting
    // for its error box, which would otherwise wait for this thread while this thread waits for it.
    while (worker_ && !worker_->wait(QDeadlineTimer(20))) {
        // Destroying a blocking call's event releases the thread that waits on it. The loop
        // repeats because the run may post further reports before it ends; the thread must be over
        // before observer_ and the other members are destroyed.
        QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    }
    // The report that would have ended the busy cursor may be among those dropped, and the
    // override cursor belongs to the application, not to this window.
    setBusyCursor(false);
}

bool WizardWindow::creationRunning() const {
    return running_;
}

void WizardWindow::startCreation() {
    if (worker_) {
        return; // one run per window: there is no way back to the welcome page
    }
    // Set before the thread starts, so that a close request from here on is put off.
    running_ = true;
    worker_ = new CreationWorker(request_, runner_, observer_, this);
    // Connected before start, so the signal cannot be missed. It is emitted on the worker's thread
    // and queued to this window, and therefore arrives behind the reports the run has already
    // posted.
    connect(worker_, &QThread::finished, this, [this] { creationEnded(); });
    worker_->start(QThread::LowPriority);
    pages_->setCurrentWidget(progressPage_);
    // No button is offered until the first memo line brings up Finish.
    buttonBar_->showOnly({});
}

void WizardWindow::creationEnded() {
    // Must be cleared before the close below, or closeEvent would refuse it again.
    running_ = false;
    setBusyCursor(false);
    if (progressPage_->memo()->document()->isEmpty()) {
        // Appending the line also fires the memo's textChanged signal, which brings up Finish.
        appendMemoLine(QString::fromUtf8(runEndedWithoutReportLine));
    }
    if (closeWhenEnded_) {
        close();
    }
}

void WizardWindow::closeEvent(QCloseEvent* event) {
    // While the sequence runs the window stays: it closes as soon as the run has ended.
    if (creationRunning()) {
        // Finish can appear while the run is still going, since any memo line shows it. A click
        // then only leaves this note, and creationEnded closes the window.
        closeWhenEnded_ = true;
        event->ignore();
        return;
    }
    event->accept();
}

void WizardWindow::startStep(CreationStep step, const QString& runningCaption) {
    progressPage_->startStep(step, runningCaption);
}

void WizardWindow::markStep(CreationStep step, bool succeeded) {
    progressPage_->markStep(step, succeeded);
}

void WizardWindow::appendMemoLine(const QString& line) {
    progressPage_->appendMemoLine(line);
}

void WizardWindow::showError(const QString& message) {
    showErrorBox(this, message);
}

void WizardWindow::setBusyCursor(bool busy) {
    // Qt keeps override cursors on a stack. Without this check, the calls true, true, false would
    // push two and pop one, leaving the wait cursor on.
    if (busy == busyCursor_) {
        return;
    }
    busyCursor_ = busy;
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void WizardWindow::bringToFront() {
    raise();
    activateWindow();
}

} // namespace crk::wizard

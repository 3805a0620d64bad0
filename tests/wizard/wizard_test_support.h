#pragma once

// Helpers shared by the wizard's tests: modal boxes caught and answered, the window's parts by name,
// and stand-in runs that report to the window the way the creation sequence does.

#include "core/creation_observer.h"
#include "core/creation_sequence.h"
#include "core/creation_texts.h"
#include "wizard/creation_worker.h"
#include "wizard/qt_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

namespace crk::wizard::testing {

inline QString q(std::string_view text) {
    return toQString(text);
}

// A command line written as Qt text, as the bytes a program gets.
inline std::vector<std::string> utf8(const QStringList& arguments) {
    std::vector<std::string> bytes;
    for (const QString& argument : arguments) {
        bytes.push_back(argument.toStdString());
    }
    return bytes;
}

struct CaughtBox {
    QString title;
    QString text;
    QMessageBox::Icon icon{QMessageBox::NoIcon};
    QStringList buttons;
};

// Answers every modal message box with its first button, keeping what it showed. `whileShown`
// runs while the box is still up, to look at the window behind it.
class BoxCatcher final : public QObject {
public:
    BoxCatcher() {
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start(20);
    }

    QList<CaughtBox> boxes;
    std::function<void()> whileShown;

private:
    void poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            return;
        }
        CaughtBox caught{box->windowTitle(), box->text(), box->icon(), {}};
        for (QAbstractButton* button : box->buttons()) {
            caught.buttons << button->text();
        }
        boxes << caught;
        if (whileShown) {
            whileShown();
        }
        box->buttons().first()->click();
    }

    QTimer timer_;
};

template <typename T = QWidget> T* part(const QWidget& window, const char* name) {
    auto* found = window.findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        qFatal("the window has no part named %s", name);
    }
    return found;
}

// Object names of the step rows' labels and images, in the order of the steps.
inline const char* const stepLabels[creationStepCount] = {
    "LabelPopis_crDB",    "LabelPopis_Connect", "LabelPopis_crTables", "LabelPopis_crFunc",
    "LabelPopis_crViews", "LabelPopis_crSP",    "LabelPopis_crUsers"};
inline const char* const stepImages[creationStepCount] = {
    "img_crDB", "img_conn", "img_crTables", "img_crFunc", "img_crViews", "img_crSP", "img_crUsers"};

enum class Mark { None, Success, Failure };

// The mark a step row's image shows, told apart by comparing with the page's two hidden marks.
inline Mark markOf(const QWidget& window, int step) {
    const QPixmap shown = part<QLabel>(window, stepImages[step])->pixmap();
    if (shown.isNull()) {
        return Mark::None;
    }
    const QImage image = shown.toImage();
    if (image == part<QLabel>(window, "img_OK")->pixmap().toImage()) {
        return Mark::Success;
    }
    if (image == part<QLabel>(window, "img_Error")->pixmap().toImage()) {
        return Mark::Failure;
    }
    qFatal("step %d shows a picture that is neither mark", step);
}

// Names of the buttons in the bar that the user can see.
inline QStringList visibleButtons(const QWidget& window) {
    QStringList names;
    for (const char* name : {"ButtonBack", "ButtonNext", "ButtonFinish", "ButtonCancel", "ButtonHelp"}) {
        if (!part<QPushButton>(window, name)->isHidden()) {
            names << QString::fromLatin1(name);
        }
    }
    return names;
}

inline void runStep(CreationObserver& observer, CreationStep step, bool succeeds) {
    observer.stepStarted(step, texts::stepRunningCaption(step));
    if (succeeds) {
        observer.stepSucceeded(step);
    } else {
        observer.stepFailed(step);
    }
}

// Stand-in runs that report what the creation sequence reports on each ending, without a server.
inline CreationOutcome succeedingRun(CreationObserver& observer) {
    for (int i = 0; i < creationStepCount; ++i) {
        runStep(observer, static_cast<CreationStep>(i), true);
    }
    observer.memoLine(texts::successLine1);
    observer.memoLine(texts::successLine2);
    return CreationOutcome::Created;
}

inline CreationOutcome runFailingAt(CreationObserver& observer, CreationStep failing,
                                    std::string_view message) {
    for (int i = 0; i < static_cast<int>(failing); ++i) {
        runStep(observer, static_cast<CreationStep>(i), true);
    }
    observer.stepStarted(failing, texts::stepRunningCaption(failing));
    observer.memoLine(message);
    observer.stepFailed(failing);
    observer.setCursor(ScreenCursor::Normal);
    observer.errorBox(message);
    return CreationOutcome::Failed;
}

} // namespace crk::wizard::testing

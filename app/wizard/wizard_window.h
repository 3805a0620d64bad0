#pragma once

#include "core/arguments.h"
#include "dbclient/settings.h"
#include "wizard/creation_worker.h"
#include "wizard/progress_view.h"
#include "wizard/queued_observer.h"

#include <QWidget>

class QStackedWidget;

namespace crk::wizard {

class ButtonBar;
class ProgressPage;
class WelcomePage;

// Said when a run ends with nothing in the memo (the sequence was stopped by something it could not
// report), so that the page never stays without a word and a way out.
inline constexpr const char* runEndedWithoutReportLine =
    "Vytváranie databázy sa neočakávane skončilo. Databáza nemusí byť úplná.";

// The wizard's window: the welcome page, then the progress page of the creation run.
class WizardWindow final : public QWidget, private ProgressView {
public:
    WizardWindow(const Arguments& arguments, const dbclient::Settings& settings,
                 CreationRunner runner = runCreation, QWidget* parent = nullptr);
    ~WizardWindow() override;

    // True from Next until the window has seen the creation end (its last report shown).
    bool creationRunning() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void startCreation();
    void creationEnded();

    // ProgressView
    void startStep(CreationStep step, const QString& runningCaption) override;
    void markStep(CreationStep step, bool succeeded) override;
    void appendMemoLine(const QString& line) override;
    void showError(const QString& message) override;
    void setBusyCursor(bool busy) override;
    void bringToFront() override;

    const Arguments arguments_; // Cesta, ConnType and From, as given; From is only kept
    CreationRequest request_;
    CreationRunner runner_;
    QueuedObserver observer_;
    CreationWorker* worker_{nullptr};
    bool running_{false};
    bool busyCursor_{false};
    bool closeWhenEnded_{false};

    QStackedWidget* pages_{nullptr};
    WelcomePage* welcomePage_{nullptr};
    ProgressPage* progressPage_{nullptr};
    ButtonBar* buttonBar_{nullptr};
};

} // namespace crk::wizard

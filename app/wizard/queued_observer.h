#pragma once

#include "core/creation_observer.h"

#include <functional>

class QObject;

namespace crk::wizard {

class ProgressView;

// The creation sequence's observer for a sequence running off the user-interface thread: every report
// is handed to the view on the thread of `context`, in the order made. The sequence goes on at once,
// except for an error box, which it waits for until the user has closed it.
class QueuedObserver final : public CreationObserver {
public:
    QueuedObserver(QObject& context, ProgressView& view) : context_(context), view_(view) {}

    void stepStarted(CreationStep step, std::string_view runningCaption) override;
    void stepSucceeded(CreationStep step) override;
    void stepFailed(CreationStep step) override;
    void memoLine(std::string_view text) override;
    void errorBox(std::string_view message) override;
    void setCursor(ScreenCursor cursor) override;
    void bringToFront() override;
    // The window repaints by itself: its thread never waits for the sequence.
    void processPendingEvents() override {}

private:
    void post(std::function<void()> call);
    void postAndWait(std::function<void()> call);

    QObject& context_;
    ProgressView& view_;
};

} // namespace crk::wizard

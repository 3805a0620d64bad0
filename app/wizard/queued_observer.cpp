/*
 * Each override packs its report into a lambda, with texts converted to QString first because a
 * string_view may no longer be valid when the event loop gets to the call. The lambda then travels
 * through post, or through postAndWait for the error box, as an event addressed to the context
 * object. Sharing that one queue is what keeps an error box behind the reports made before it.
 */
#include "wizard/queued_observer.h"

#include "wizard/progress_view.h"
#include "wizard/qt_text.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QThread>

namespace crk::wizard {

void QueuedObserver::post(std::function<void()> call) {
    QMetaObject::invokeMethod(&context_, std::move(call), Qt::QueuedConnection);
}

void QueuedObserver::postAndWait(std::function<void()> call) {
    // Waiting on the context's own thread would never end.
    const bool sameThread = QThread::currentThread() == context_.thread();
    // On the same thread the call runs at once, so there it overtakes reports that are still
    // queued.
    QMetaObject::invokeMethod(&context_, std::move(call),
                              sameThread ? Qt::DirectConnection : Qt::BlockingQueuedConnection);
}

void QueuedObserver::stepStarted(CreationStep step, std::string_view runningCaption) {
    post([this, step, caption = toQString(runningCaption)] { view_.startStep(step, caption); });
}

void QueuedObserver::stepSucceeded(CreationStep step) {
    post([this, step] { view_.markStep(step, true); });
}

void QueuedObserver::stepFailed(CreationStep step) {
    post([this, step] { view_.markStep(step, false); });
}

void QueuedObserver::memoLine(std::string_view text) {
    post([this, line = toQString(text)] { view_.appendMemoLine(line); });
}

void QueuedObserver::errorBox(std::string_view message) {
    postAndWait([this, text = toQString(message)] { view_.showError(text); });
}

void QueuedObserver::setCursor(ScreenCursor cursor) {
    post([this, busy = cursor == ScreenCursor::Busy] { view_.setBusyCursor(busy); });
}

void QueuedObserver::bringToFront() {
    post([this] { view_.bringToFront(); });
}

} // namespace crk::wizard

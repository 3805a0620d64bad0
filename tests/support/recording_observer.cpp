/*
 * Keeps what a run reports and turns the marks into a text a test can compare, such as "++!...."
 * when the third step fails.
 */
#include "support/recording_observer.h"

namespace crk::test {

void RecordingObserver::stepStarted(CreationStep step, std::string_view runningCaption) {
    row(step).enabled = true;
    row(step).caption = runningCaption;
}

std::string RecordingObserver::marks() const {
    std::string out;
    for (const auto& r : rows) {
        out += r.mark == Mark::Success ? '+' : r.mark == Mark::Failure ? '!' : '.';
    }
    return out;
}

} // namespace crk::test

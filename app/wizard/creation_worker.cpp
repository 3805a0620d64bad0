#include "wizard/creation_worker.h"

namespace crk::wizard {

void CreationWorker::run() {
    try {
        runner_(request_, observer_);
    } catch (...) {
        // The sequence reports its own failures; anything else ends the run, and the window says so
        // when it sees the run end without a line in the memo.
    }
}

} // namespace crk::wizard

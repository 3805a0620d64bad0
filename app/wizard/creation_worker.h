#pragma once

#include "core/creation_sequence.h"

#include <QThread>
#include <functional>

namespace crk::wizard {

// What runs the creation: the sequence itself, or a stand-in in tests.
using CreationRunner = std::function<CreationOutcome(const CreationRequest&, CreationObserver&)>;

// The thread that runs the creation sequence, so that the window stays alive meanwhile.
class CreationWorker final : public QThread {
public:
    CreationWorker(CreationRequest request, CreationRunner runner, CreationObserver& observer,
                   QObject* parent)
        : QThread(parent), request_(std::move(request)), runner_(std::move(runner)), observer_(observer) {}

protected:
    void run() override;

private:
    const CreationRequest request_;
    const CreationRunner runner_;
    CreationObserver& observer_;
};

} // namespace crk::wizard

#pragma once

#include "core/creation_observer.h"

#include <ostream>

namespace crk {

// The console twin's view of the progress page: one line per visible change.
class ConsoleObserver final : public CreationObserver {
public:
    explicit ConsoleObserver(std::ostream& out) : out_(out) {}

    void stepStarted(CreationStep step, std::string_view runningCaption) override;
    void stepSucceeded(CreationStep step) override;
    void stepFailed(CreationStep step) override;
    void memoLine(std::string_view text) override;
    void errorBox(std::string_view message) override;
    void setCursor(ScreenCursor) override {}
    void processPendingEvents() override { out_.flush(); }

private:
    std::ostream& out_;
};

} // namespace crk

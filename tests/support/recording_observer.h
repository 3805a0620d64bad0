#pragma once

#include "core/creation_observer.h"

#include <array>
#include <string>
#include <vector>

namespace crk::test {

// What the progress page would show at the end of a run.
class RecordingObserver : public CreationObserver {
public:
    enum class Mark { None, Success, Failure };
    struct Row {
        bool enabled{false};
        std::string caption;
        Mark mark{Mark::None};
    };

    void stepStarted(CreationStep step, std::string_view runningCaption) override;
    void stepSucceeded(CreationStep step) override { row(step).mark = Mark::Success; }
    void stepFailed(CreationStep step) override { row(step).mark = Mark::Failure; }
    void memoLine(std::string_view text) override { memo.emplace_back(text); }
    void errorBox(std::string_view message) override { boxes.emplace_back(message); }
    void setCursor(ScreenCursor c) override { cursor = c; }

    Row& row(CreationStep step) { return rows[static_cast<std::size_t>(step)]; }
    // The marks of all seven rows as one text: "+" success, "!" failure, "." none.
    std::string marks() const;

    std::array<Row, creationStepCount> rows{};
    std::vector<std::string> memo;
    std::vector<std::string> boxes;
    ScreenCursor cursor{ScreenCursor::Normal};
};

} // namespace crk::test

#pragma once

#include <string_view>

namespace crk {

// The seven rows of the progress page, in the order the sequence runs them.
enum class CreationStep { CreateDatabase, Connect, Tables, Functions, Views, Procedures, Users };
inline constexpr int creationStepCount = 7;

enum class ScreenCursor { Normal, Busy };

// Everything the creation sequence makes visible. The wizard maps these calls onto its widgets,
// the console twin onto lines of text; the sequence itself knows nothing of either.
// All calls come from the thread that runs the sequence.
class CreationObserver {
public:
    virtual ~CreationObserver() = default;

    // The step's label is enabled and shows its running caption.
    virtual void stepStarted(CreationStep step, std::string_view runningCaption) = 0;
    // The step's status image gets the success mark or the failure mark.
    virtual void stepSucceeded(CreationStep step) = 0;
    virtual void stepFailed(CreationStep step) = 0;
    // A line appended to the progress memo.
    virtual void memoLine(std::string_view text) = 0;
    // A modal error box with this message and the single button OK.
    virtual void errorBox(std::string_view message) = 0;
    virtual void setCursor(ScreenCursor cursor) = 0;
    // The window comes to the front of the screen, as the creation of the dictionary begins.
    virtual void bringToFront() {}
    // Between steps: a window lets pending events run (repaint), a console flushes.
    virtual void processPendingEvents() {}
};

} // namespace crk

#include "cli/console_observer.h"

#include "core/creation_texts.h"

namespace crk {

void ConsoleObserver::stepStarted(CreationStep, std::string_view runningCaption) {
    out_ << runningCaption << '\n' << std::flush;
}

void ConsoleObserver::stepSucceeded(CreationStep step) {
    out_ << "  OK: " << texts::stepCaption(step) << '\n';
}

void ConsoleObserver::stepFailed(CreationStep step) {
    out_ << "  CHYBA: " << texts::stepCaption(step) << '\n';
}

void ConsoleObserver::memoLine(std::string_view text) {
    out_ << text << '\n' << std::flush;
}

// The memo already carries the message; a console has no box to show it in twice.
void ConsoleObserver::errorBox(std::string_view) {}

} // namespace crk

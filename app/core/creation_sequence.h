#pragma once

#include "creation_observer.h"
#include "dbclient/settings.h"

#include <array>
#include <string>
#include <string_view>

namespace crk {

enum class CreationOutcome {
    Created,       // all seven steps succeeded
    Failed,        // a step failed; the observer has been told which and why
    AlreadyExists, // a complete dictionary is already at the path; nothing was touched
};

// The texts of the five scripts in the order they run: tables, functions, views, procedures, users.
using ScriptTexts = std::array<std::string_view, 5>;
// The scripts built into the program.
ScriptTexts embeddedScripts();

struct CreationRequest {
    std::string cesta;         // the whole first argument, text after ";" included
    unsigned char connType{0}; // 0 local server, 1 remote server
    dbclient::Settings settings;
    ScriptTexts scripts{embeddedScripts()};
};

// Runs the seven creation steps in order and reports every visible change to the observer.
// It never throws: every failure ends as an observer report and CreationOutcome::Failed.
CreationOutcome runCreation(const CreationRequest& request, CreationObserver& observer);

} // namespace crk

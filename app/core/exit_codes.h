#pragma once

// The exit codes of the console programs, so that scripts tell their endings apart the same way.
namespace crk {

enum ExitCode : int {
    exitDone = 0,             // created, done; verify: the dictionary is whole
    exitFailed = 1,           // a step failed (the Slovak message is printed); verify: differences
    exitArgumentsRefused = 2, // the command line was refused
    exitAlreadyExists = 3,    // a dictionary is already at the path; nothing was touched
    exitInUse = 4,            // refused while other clients are connected
};

} // namespace crk

#pragma once

#include "admin/command_line.h"

#include <ostream>

// One function per verb of crkorlan-admin. Each returns the process's exit code (core/exit_codes.h) and
// throws dbclient::Error (or another std::exception) for a failure the caller prints.
namespace crk::admin {

int start(const Command& command, std::ostream& out, std::ostream& err);
int stop(const Command& command, std::ostream& out, std::ostream& err);
int status(const Command& command, std::ostream& out, std::ostream& err);
int run(const Command& command, std::ostream& out, std::ostream& err);
int verify(const Command& command, std::ostream& out, std::ostream& err);
int backup(const Command& command, std::ostream& out, std::ostream& err);
int restore(const Command& command, std::ostream& out, std::ostream& err);
int archive(const Command& command, std::ostream& out, std::ostream& err);
int recover(const Command& command, std::ostream& out, std::ostream& err);

} // namespace crk::admin

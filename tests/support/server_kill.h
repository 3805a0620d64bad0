#pragma once

#include <filesystem>

namespace crk::test {

// Kills the local instance of the folder as a power cut would: the postmaster and every process it
// started get SIGKILL at once, nothing is shut down or flushed. Returns once they are all gone.
// Throws when no postmaster runs there or when a process may not be killed (only root or the
// service user may).
void killServer(const std::filesystem::path& instanceDir);

} // namespace crk::test

#pragma once

#include "dbclient/local_instance.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace crk::dbclient::local {

// The instance of the local dictionary at `dictionaryFile`, which a dictionary of this process reads
// through a link, started when it does not run yet. Its administrator's session is parked in the
// lease, so that the instance is stopped when the last holder lets go of it, if this process started
// it and no other client is connected then (Lease). Nothing when no dictionary file is at the path or
// when it names a remote server. Only for a link whose target the caller trusts (one it made itself):
// the administrator's password goes to that server.
std::shared_ptr<Lease> acquireLinked(const std::filesystem::path& dictionaryFile,
                                     std::string_view administratorPassword);

} // namespace crk::dbclient::local

#pragma once

#include "dbclient/owned_folder.h"

#include <cstddef>

// The WAL that a set-aside instance folder still holds and the archive may lack (the segment being
// written when the instance was lost, segments that failed to archive): copied into the rebuilt
// instance's pg_wal, where the server looks once the archive has no more. The server checks every
// record it replays, so a damaged segment ends the replay there instead of spoiling it.
namespace crk::admin {

// Copies each regular file of old/pg_wal named as a WAL segment (24 hex digits) that fresh/pg_wal
// lacks, as a new file of the server's OS user (0600), never through a link. Returns how many.
std::size_t copyUnarchivedWal(const dbclient::OwnedFolder& old, const dbclient::OwnedFolder& fresh);

} // namespace crk::admin

#pragma once

#include "dbclient/descriptor.h"

#include <filesystem>
#include <optional>
#include <string_view>

typedef struct pg_conn PGconn;

// The code-list dictionary a register reads through the link its creation makes. Which other
// dictionary a program starts or logs into on the operator's behalf is decided here, from the
// descriptor that the creation wrote, never from the links a dictionary's administrators can change.
namespace crk::dbclient {

// Where the creation's own link looks for the code lists, relative to the register's folder.
inline constexpr std::string_view codeListPlace = "../StatCis.add";

// One row when the dictionary holds the creation's own link: a local link whose path is $1
// (codeListPlace, "\" read as "/").
inline constexpr std::string_view ownCodeListLink =
    "SELECT 1 FROM system.links WHERE is_local AND replace(path, '\\', '/') = $1";

// Records codeListPlace in the descriptor when the dictionary on this session holds the creation's
// own link to it (a local link with exactly that relative path); otherwise leaves it unrecorded. Run
// by the creation before anybody but its administrator can have changed the links, and by a restore,
// whose link comes from a backup but whose recorded place is the program's own.
void recordCodeLists(PGconn* session, Descriptor& descriptor);

// Brings the register's copy of the code lists (schema statcis) up to the code-list dictionary's load
// stamp: CALL statcis.refresh_code_lists(), which copies only when the stamp changed and, when the
// code lists cannot be reached, changes nothing and says so in a notice. A dictionary created before
// the copy existed has no such routine: nothing is done. The session must be an administrator's;
// throws Error on anything else the server refuses.
void refreshCodeListCopy(PGconn* session);

// The recorded code-list dictionary's absolute path, when there is one.
std::optional<std::filesystem::path> recordedCodeLists(const std::filesystem::path& dictionaryFile,
                                                       const Descriptor& descriptor);

} // namespace crk::dbclient

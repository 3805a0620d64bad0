#pragma once

#include <map>
#include <string>

typedef struct pg_conn PGconn;

// A dictionary as what its catalog says, in lines "what" -> "how": tables with their columns and
// types, constraints (field rules, keys, referential rules), index tags, triggers, routines with their
// signatures and definitions, views with their columns and definitions, rights, default rights,
// principals and memberships, the link, the dictionary's properties, the bookkeeping of schema
// "system" and the completion flag. What legitimately differs between two copies of one dictionary
// is left out or reduced to whether it is consistent: the database name, paths, the link's target,
// role numbers, password verifiers and the link's password (only whether it is set).
namespace crk::admin {

using Description = std::map<std::string, std::string>;

// Read with the administrator's session (a superuser: verifiers' presence and user mappings).
Description describeDictionary(PGconn* session);

} // namespace crk::admin

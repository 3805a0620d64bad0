#pragma once

#include "admin/backup_header.h"
#include "dbclient/pq_session.h"

#include <istream>
#include <ostream>

// Loading the dump of a backup into the new database, over libpq on a session of its own, in one
// transaction (the first error ends it and nothing of the dump stays).
//
// The dump holds objects of users (editors may create tables, functions, types) and loading evaluates
// code: a row's CHECK constraints, domain checks and generated columns, a constraint added to a table
// with rows. A superuser's session must never run such code: a user's function would get the server's
// rights. So each pg_dump entry runs under its owner's authority, read from pg_dump's entry header
// (`-- Name: ...; Owner: X`, `-- Data for Name: ...; Owner: X`) that the dump's lexer finds outside
// any statement, string or row:
// - an entry of the register's owner (DB:Owner), of a superuser or of the database's owner, or one
//   without owner, runs as DbSys;
// - any other runs inside a SECURITY DEFINER function of that owner, made for that one statement and
//   dropped after it (inside such a function the server refuses SET ROLE and SET SESSION AUTHORIZATION,
//   so no code can take the session's rights back); the rows of such a table go first into a staging
//   table of text columns and then into the table with the owner's INSERT ... SELECT, each field
//   through its type's input.
// After each such call the session's settings are reset to the dump's own, and a session where the
// owner's code left temporary objects (a temporary type `text` would stand in for the built-in one in
// the next statement of DbSys) is refused. The register's own tables take their rows by COPY directly
// when they are trusted (system.require_trusted_table: types and code of trusted roles only).
namespace crk::admin {

void loadDump(std::istream& dump, const BackupHeader& header, dbclient::pq::Endpoint endpoint,
              const std::string& password, std::ostream& err);

} // namespace crk::admin

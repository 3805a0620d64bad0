#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

typedef struct pg_conn PGconn;

// The beginning of a backup file: what a restore needs besides the database's own dump. Roles belong to
// the whole server and database-wide rights and settings to no dump of the database's contents, so they
// are written here: the dictionary's principals with their password verifiers (never a password), their
// memberships, the rights on the database and its settings, and the links' user mappings without their
// passwords. Lines of tab-separated fields, each field with its bytes below "!", "%" and DEL written as
// "%XX". The first line names the format and the seal's salt and iteration count; a line "data" ends
// the header; the dump follows, and the seal's line ends the file.
namespace crk::admin {

struct BackupRole {
    std::string oid; // its number on the server the backup comes from: the dump's rows name it so
    std::string name;
    std::string kind; // "user", "group", or "builtin" (DB:Admin, DB:Backup, DB:Owner)
    bool login{false};
    bool inherit{true};
    bool superuser{false};
    std::string verifier; // SCRAM-SHA-256 verifier, empty when the role has no password
};

struct BackupMembership {
    std::string member;
    std::string group;
    bool adminOption{false};
};

struct BackupGrant {
    std::string grantee;    // a role or PUBLIC
    std::string privileges; // "CONNECT", "TEMPORARY", ... each with " WITH GRANT OPTION" where given
};

struct BackupMapping {
    std::string server;
    std::string user;                 // a role or PUBLIC
    std::vector<std::string> options; // "name=value", the password left out
    bool hadPassword{false};
};

struct BackupHeader {
    std::string sealSalt; // the seal's key derivation (backup_seal.h), in the first line
    unsigned sealIterations{0};
    std::string source; // the dictionary the backup was made of
    std::string database;
    bool complete{false};
    std::size_t tables{0};
    std::string connectionLimit{"-1"};
    std::vector<BackupRole> roles;
    std::vector<BackupMembership> memberships;
    std::vector<BackupGrant> databaseRights;
    std::vector<std::string> databaseSettings; // "name=value" for every connection to the database
    std::vector<BackupMapping> mappings;
};

// Read with the administrator's session (a superuser: verifiers and user mappings).
BackupHeader readBackupHeader(PGconn* session, const std::string& source);

void writeBackupHeader(std::ostream& out, const BackupHeader& header);
// Throws std::runtime_error when the stream does not begin as a backup of this program; leaves it at
// the first line of the dump.
BackupHeader parseBackupHeader(std::istream& in);

// The seal's salt and iteration count from the file's first line (without its line end); throws
// std::runtime_error when the line is not the first line of a sealed backup of this program.
std::pair<std::string, unsigned> sealParameters(const std::string& firstLine);

} // namespace crk::admin

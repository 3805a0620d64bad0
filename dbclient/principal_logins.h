#pragma once

#include "dbclient/pq_session.h"

#include <string>
#include <vector>

typedef struct pg_conn PGconn;

// A server's roles belong to the whole server, so the registers on one server must not reach each
// other through them. The rule: a principal that the server has already (another dictionary made it)
// is taken over by a new dictionary only when the operator has shown that it is theirs: a user when
// the settings' password for it logs in as it; a group when a user so proven is already its member.
// And no creation reports success while a configured password does not log in as its principal.
namespace crk::dbclient {

struct Settings;

// A principal that the creation scripts make, or take over when the server has it already.
struct PrincipalLogin {
    std::string name;
    std::string password; // the settings' password for it; empty: none configured (always for a group)
    bool group{false};
    // A restored principal's SCRAM verifier from its backup: a role of the server holding exactly this
    // verifier is that very principal (the same secret and salt), and so the operator's.
    std::string verifier;
};

// A register's principals: the users Public (PublicPassword) and Admin (AdminPassword), the group Power.
std::vector<PrincipalLogin> registerPrincipals(const Settings& settings);
// A code-list dictionary's: the user Public.
std::vector<PrincipalLogin> codeListPrincipals(const Settings& settings);

// The principals of the list that the server has already and that may be taken over, by their role
// names; throws Error with a Slovak line naming the first that may not (and nothing is changed).
// server: a superuser's session on the server; endpoint: where the server is reached.
std::vector<std::string> ownPrincipals(PGconn* server, const pq::Endpoint& endpoint,
                                       const std::vector<PrincipalLogin>& principals);

// Throws Error with a Slovak line naming the first user of the list whose configured password does
// not log in as it on the database of the endpoint.
void requireLogins(const pq::Endpoint& database, const std::vector<PrincipalLogin>& principals);

// The session setting through which the creation tells adopt_principal which roles ownPrincipals proved.
inline constexpr const char* provenPrincipalsSetting = "crkorlan.proven_principals";

} // namespace crk::dbclient

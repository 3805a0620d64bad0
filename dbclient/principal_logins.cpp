/*
 * Decides which roles already on a server may be taken over, and checks afterwards that the
 * configured passwords work. ownPrincipals looks each principal up among the server's roles and
 * proves a user by its stored verifier or by a real login through tryLogin, and a group by a
 * member proven earlier in the same call. The list must therefore name users before the groups
 * that depend on them. It only reads from the server, so an exception leaves the roles as they
 * were.
 */
#include "dbclient/principal_logins.h"

#include "dbclient/error.h"
#include "dbclient/error_mapping.h"
#include "dbclient/settings.h"

#include <libpq-fe.h>

namespace crk::dbclient {

namespace {

// Covers only an answer about the password; other failures, such as an unreachable server, leave
// tryLogin as exceptions.
enum class Login { Proven, Refused };

// Whether the password logs in as the role: a session opens, or the server refuses only what comes
// after the password was accepted (no right to connect to that database, or no such database).
Login tryLogin(pq::Endpoint endpoint, const std::string& role, const std::string& password) {
    if (password.empty()) {
        return Login::Refused; // libpq never sends an empty password
    }
    // The endpoint is this function's own copy, so the caller's user and password stay as they
    // were.
    endpoint.user = role;
    endpoint.password = password;
    try {
        // The returned session is not kept, so the connection is closed again at once; only the
        // fact that it opened counts.
        pq::openSession(endpoint);
        return Login::Proven;
    } catch (const Error& error) {
        if (error.clientErrorCode() == code::authenticationFailed) {
            return Login::Refused;
        }
        if (error.clientErrorCode() == code::permissionDenied ||
            error.clientErrorCode() == code::databaseMissing) {
            return Login::Proven;
        }
        // Counting such an error as Refused would blame the password for a failure that says
        // nothing about it.
        throw;
    }
}

// The password that shows the principal to be the operator's: a setting, or (another user) the backup's.
std::string passwordOf(const PrincipalLogin& principal) {
    return principal.name == "Admin"    ? "heslo AdminPassword z nastavení"
           : principal.name == "Public" ? "heslo PublicPassword z nastavení"
                                        : "heslo zo zálohy";
}

} // namespace

// Power comes last because its proof needs Public or Admin to be among the proven roles already.
std::vector<PrincipalLogin> registerPrincipals(const Settings& settings) {
    return {{"Public", settings.publicPassword, false, {}},
            {"Admin", settings.adminPassword, false, {}},
            {"Power", {}, true, {}}};
}

std::vector<PrincipalLogin> codeListPrincipals(const Settings& settings) {
    return {{"Public", settings.publicPassword, false, {}}};
}

std::vector<std::string> ownPrincipals(PGconn* server, const pq::Endpoint& endpoint,
                                       const std::vector<PrincipalLogin>& principals) {
    std::vector<std::string> proven;
    // The login is tried on the database "postgres", so the proof does not depend on the
    // endpoint's own database existing yet.
    auto maintenance = endpoint;
    maintenance.database = "postgres";
    for (const auto& principal : principals) {
        // The role the scripts would take: the same name without regard to case, the exact spelling first.
        auto found = pq::exec(server,
                              "SELECT rolname FROM pg_roles WHERE lower(rolname) = lower($1) "
                              "ORDER BY rolname = $1 DESC, rolname LIMIT 1",
                              {principal.name});
        // A principal that the server does not have needs no proof and is left out of the result.
        if (PQntuples(found.get()) == 0) {
            continue;
        }
        // The server's own spelling, which can differ from principal.name in case. With both
        // "admin" and "Admin" present, the principal "Admin" gets "Admin", since true sorts before
        // false under DESC.
        const std::string role = PQgetvalue(found.get(), 0, 0);
        bool own = false;
        // One proven member is enough. If Admin was proven and belongs to Power, Power is
        // accepted; a group without members is refused.
        if (principal.group) {
            auto members =
                pq::exec(server,
                         "SELECT m.rolname FROM pg_auth_members a JOIN pg_roles m ON m.oid = a.member "
                         "JOIN pg_roles g ON g.oid = a.roleid WHERE g.rolname = $1",
                         {role});
            for (int i = 0; i < PQntuples(members.get()) && !own; ++i) {
                for (const auto& p : proven) {
                    own = own || p == PQgetvalue(members.get(), i, 0);
                }
            }
        } else {
            // An empty verifier is skipped, and a matching one makes the login below unnecessary.
            // Reading pg_authid is why the session must be a superuser's.
            own =
                !principal.verifier.empty() &&
                PQntuples(pq::exec(server, "SELECT 1 FROM pg_authid WHERE rolname = $1 AND rolpassword = $2",
                                   {role, principal.verifier})
                              .get()) > 0;
            // An existing user with neither a matching verifier nor a configured password ends as
            // refused, because tryLogin rejects an empty password.
            own = own || tryLogin(maintenance, role, principal.password) == Login::Proven;
        }
        if (!own) {
            throw Error::database(
                principal.group
                    ? "Na serveri " + pq::hostsTried(endpoint) + " už je skupina " + role +
                          ", do ktorej nepatrí žiadny používateľ overený heslom z nastavení; je to skupina "
                          "inej "
                          "databázy a táto databáza ju neprevezme. Nič sa nevytvorilo. Pre každý register "
                          "použite vlastný server (napríklad vlastný port v RemoteServer)."
                    : "Na serveri " + pq::hostsTried(endpoint) + " už je používateľ " + role + " a " +
                          passwordOf(principal) +
                          " sa zaň neprihlási; je to používateľ inej databázy a táto databáza ho "
                          "neprevezme. Nič sa nevytvorilo. Pre každý register použite vlastný server "
                          "(napríklad "
                          "vlastný port v RemoteServer), alebo, ak ide o tú istú obec, zadajte v "
                          "nastaveniach "
                          "jeho heslo.");
        }
        // Added only after its proof, so later groups in the loop can rely on each entry.
        proven.push_back(role);
    }
    return proven;
}

void requireLogins(const pq::Endpoint& database, const std::vector<PrincipalLogin>& principals) {
    for (const auto& principal : principals) {
        // A group does not log in, and a user without a configured password has nothing to check.
        if (principal.group || principal.password.empty()) {
            continue;
        }
        if (tryLogin(database, principal.name, principal.password) != Login::Proven) {
            throw Error::database(
                "Za používateľa " + principal.name + " databázy " + database.database + " sa " +
                passwordOf(principal) +
                " neprihlási; databáza nie je dokončená. Zadajte v nastaveniach jeho heslo.");
        }
    }
}

} // namespace crk::dbclient

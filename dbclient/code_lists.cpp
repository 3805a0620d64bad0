/*
 * Records in a descriptor where a new dictionary finds its code lists, turns that record back into
 * an absolute path, and asks the server to refresh the register's own copy of the lists.
 */
#include "dbclient/code_lists.h"

#include "dbclient/pq_session.h"

#include <libpq-fe.h>

namespace crk::dbclient {

void recordCodeLists(PGconn* session, Descriptor& descriptor) {
    auto has = pq::exec(session, "SELECT to_regclass('system.links') IS NOT NULL");
    // The server returns a boolean as text, so true arrives as "t".
    if (std::string_view(PQgetvalue(has.get(), 0, 0)) != "t") {
        return;
    }
    auto link = pq::exec(session, ownCodeListLink, {std::string(codeListPlace)});
    descriptor.codeLists = PQntuples(link.get()) > 0 ? std::string(codeListPlace) : std::string();
}

void refreshCodeListCopy(PGconn* session) {
    auto has = pq::exec(session, "SELECT to_regprocedure('statcis.refresh_code_lists()') IS NOT NULL");
    if (std::string_view(PQgetvalue(has.get(), 0, 0)) == "t") {
        pq::exec(session, "CALL statcis.refresh_code_lists()");
    }
}

std::optional<std::filesystem::path> recordedCodeLists(const std::filesystem::path& dictionaryFile,
                                                       const Descriptor& descriptor) {
    if (descriptor.codeLists.empty()) {
        return std::nullopt;
    }
    // For /data/reg/Reg.add and "../StatCis.add" the result is /data/StatCis.add.
    return (dictionaryFile.parent_path() / toFilesystemPath(descriptor.codeLists)).lexically_normal();
}

} // namespace crk::dbclient

/*
 * Turns the path of a dictionary file into a running local server, resolving the instance folder
 * beside that file and connecting through the socket.
 */
#include "dbclient/linked_instance.h"

#include "dbclient/descriptor.h"
#include "dbclient/pq_session.h"

namespace crk::dbclient::local {

std::shared_ptr<Lease> acquireLinked(const std::filesystem::path& dictionaryFile,
                                     std::string_view administratorPassword) {
    const auto descriptor = readDescriptor(dictionaryFile);
    if (!descriptor || !descriptor->isLocal()) {
        return nullptr;
    }
    const auto instanceDir = dictionaryFile.parent_path() / descriptor->instance;
    auto lease = acquire(instanceDir, descriptor->database);
    pq::Endpoint endpoint;
    endpoint.host = lease->socketDirectory().string();
    endpoint.port = std::to_string(port);
    endpoint.database = descriptor->database;
    endpoint.user = "DbSys";
    endpoint.password = std::string(administratorPassword);
    // Without a parked session the lease could not ask about other clients and would leave the
    // server running.
    lease->park(pq::open(endpoint));
    return lease;
}

} // namespace crk::dbclient::local

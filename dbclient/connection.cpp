#include "dbclient/connection.h"

#include "dbclient/settings.h"

namespace crk::dbclient {

struct Connection::Impl {
    ConnectionParams params;
    std::string path;
};

Connection::Connection(ConnectionParams params) : impl_(std::make_unique<Impl>()) { impl_->params = std::move(params); }
Connection::~Connection() = default;
void Connection::connect() { throw Error::other("not implemented yet"); }
void Connection::close() {}
bool Connection::isConnected() const { return false; }
void Connection::execute(std::string_view) { throw Error::other("not implemented yet"); }
void Connection::executeBatch(std::string_view, const BatchOptions&) { throw Error::other("not implemented yet"); }
std::vector<Row> Connection::query(std::string_view, const std::vector<std::optional<std::string>>&) {
    throw Error::other("not implemented yet");
}
void Connection::setPasswordSettings(const Settings&) {}
const std::string& Connection::dictionaryPath() const { return impl_->path; }

} // namespace crk::dbclient

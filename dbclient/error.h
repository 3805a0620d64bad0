#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace crk::dbclient {

enum class ErrorKind {
    Server,   // a failure with error numbers from the server or the client engine
    Database, // a database failure that carries only a message
    Other,    // not a database failure at all (undefined alias, empty connect path)
};

// Numbers the client reports; the Slovak texts for them live in the application.
namespace code {
inline constexpr std::uint32_t sqlError = 7200;
inline constexpr std::uint32_t serverNotFound = 6420;
inline constexpr std::uint32_t authenticationFailed = 7078;
inline constexpr std::uint32_t databaseMissing = 5004;
inline constexpr std::uint32_t permissionDenied = 7087;
inline constexpr std::uint32_t columnNotFound = 2121;
inline constexpr std::uint32_t tableNotFound = 2122;
inline constexpr std::uint32_t notNull = 5147;
inline constexpr std::uint32_t fieldRule = 5148;
inline constexpr std::uint32_t parentMissing = 7076;
inline constexpr std::uint32_t childrenExist = 5141;
inline constexpr std::uint32_t uniqueViolation = 7057;
inline constexpr std::uint32_t valueTooLong = 2208;
} // namespace code

class Error : public std::runtime_error {
public:
    Error(ErrorKind kind, std::string message, std::uint32_t clientErrorCode = 0,
          std::uint32_t sqlErrorCode = 0, std::string sqlState = {}, int line = 0)
        : std::runtime_error(std::move(message)), kind_(kind), clientErrorCode_(clientErrorCode),
          sqlErrorCode_(sqlErrorCode), sqlState_(std::move(sqlState)), line_(line) {}

    static Error other(std::string message) { return Error(ErrorKind::Other, std::move(message)); }
    static Error database(std::string message) { return Error(ErrorKind::Database, std::move(message)); }

    ErrorKind kind() const { return kind_; }
    bool isServerError() const { return kind_ == ErrorKind::Server; }
    std::uint32_t clientErrorCode() const { return clientErrorCode_; }
    std::uint32_t sqlErrorCode() const { return sqlErrorCode_; }
    const std::string& sqlState() const { return sqlState_; }
    // 1-based line of the failing statement inside a batch; 0 when not known or not a batch.
    int line() const { return line_; }
    // The constraint the failing statement broke, when the server named one.
    const std::string& constraintName() const { return constraintName_; }
    Error& withConstraint(std::string name) {
        constraintName_ = std::move(name);
        return *this;
    }
    Error withMessage(std::string message) const {
        Error copy(kind_, std::move(message), clientErrorCode_, sqlErrorCode_, sqlState_, line_);
        copy.constraintName_ = constraintName_;
        return copy;
    }

private:
    ErrorKind kind_;
    std::uint32_t clientErrorCode_;
    std::uint32_t sqlErrorCode_;
    std::string sqlState_;
    int line_;
    std::string constraintName_;
};

} // namespace crk::dbclient

/*
 * Chooses the message for a caught exception by its dynamic type. Database errors with server
 * numbers are worded by databaseErrorText, file system errors by fileSystemText, and others keep
 * their what() text.
 */
#include "core/failure_text.h"

#include "core/creation_texts.h"
#include "core/error_texts.h"
#include "dbclient/error.h"

#include <filesystem>
#include <optional>

namespace crk {

namespace {

std::optional<std::string> fileSystemText(const std::exception& failure) {
    const auto* error = dynamic_cast<const std::filesystem::filesystem_error*>(&failure);
    if (error == nullptr) {
        return std::nullopt;
    }
    std::string text = "Chyba súborového systému";
    // An exception built without a path leaves this part out, and a second path is not mentioned.
    if (!error->path1().empty()) {
        text += " pri " + texts::visiblePath(error->path1().string());
    }
    return text + ": " + systemErrorText(error->code().value()) + ".";
}

} // namespace

std::string failureText(const std::exception& failure, ErrorNumberShown shown) {
    if (const auto* error = dynamic_cast<const dbclient::Error*>(&failure); error && error->isServerError()) {
        return databaseErrorText(shown == ErrorNumberShown::Sql ? error->sqlErrorCode()
                                                                : error->clientErrorCode());
    }
    return fileSystemText(failure).value_or(failure.what());
}

std::string failureTextKeepingStatementWords(const std::exception& failure) {
    // A nonzero SQL code skips this branch, so the message falls through to what() with the
    // statement's own words. Code 0 leaves the client's number to be looked up.
    if (const auto* error = dynamic_cast<const dbclient::Error*>(&failure);
        error && error->isServerError() && error->sqlErrorCode() == 0) {
        return databaseErrorText(error->clientErrorCode());
    }
    return fileSystemText(failure).value_or(failure.what());
}

} // namespace crk

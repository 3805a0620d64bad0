/*
 * Decides whether a creation may begin, and words the refusal if not. creationRefusal checks the
 * path first and the settings second, and the first cause found is the one returned. The path
 * checks go from the text itself, through the lengths the file system allows, to what already
 * stands at the path. Nothing is created or changed here, so the caller can run this before it
 * connects to a server.
 */
#include "core/creation_checks.h"

#include "core/creation_texts.h"
#include "core/utf8.h"
#include "dbclient/descriptor.h"

#include <cerrno>
#include <climits>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace crk {

namespace {

namespace fs = std::filesystem;

bool isControl(char c) {
    // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would pass
    // as below 0x20 without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// The longest file name the file system takes in the folder (or the nearest folder above it that exists).
long nameLimit(fs::path folder) {
    // pathconf fails for a folder that does not exist yet, so the search climbs: for /data/new/sub
    // with just /data present, the limit of /data is used. The root is its own parent, which ends
    // the climb.
    while (!folder.empty()) {
        errno = 0;
        const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
        if (limit > 0) {
            return limit;
        }
        if (folder == folder.parent_path()) {
            break;
        }
        folder = folder.parent_path();
    }
    return NAME_MAX;
}

std::optional<std::string> pathRefusal(std::string_view given, unsigned char connType) {
    // This test must stay first, since given.back() below needs at least one character.
    if (given.empty()) {
        return texts::dictionaryPathEmptyLine();
    }
    for (const char c : given) {
        if (isControl(c)) {
            return texts::pathControlCharacterLine(given);
        }
    }
    if (given.back() == ' ') {
        return texts::pathTrailingBlankLine(given);
    }
    if (!isUtf8(given)) {
        return texts::pathNotUtf8Line(given);
    }
    const auto file = fs::absolute(dbclient::toFilesystemPath(given)).lexically_normal();
    // PATH_MAX includes the terminating null, so a path of exactly PATH_MAX bytes is already too
    // long and the message names one less.
    if (file.string().size() >= PATH_MAX) {
        return texts::pathTooLongLine(given, PATH_MAX - 1);
    }
    const long limit = nameLimit(file.parent_path());
    // A local dictionary also needs an instance folder whose name comes from the file's, so both
    // names must fit. For a remote one the empty string stands in and passes.
    for (const auto& name :
         {file.filename().string(), connType == 0 ? dbclient::instanceFolderFor(file) : ""}) {
        if (static_cast<long>(name.size()) > limit) {
            return texts::nameTooLongLine(given, name, limit);
        }
    }
    for (const auto& part : file.parent_path()) {
        if (static_cast<long>(part.string().size()) > limit) {
            return texts::nameTooLongLine(given, part.string(), limit);
        }
    }
    struct stat st {};
    if (file.filename().empty() || given.back() == '/' || given.back() == '\\') {
        return texts::notADictionaryFileLine(given, texts::isAFolder);
    }
    // lstat looks at the link itself, so a symbolic link is refused even when its target is a
    // regular file or is missing.
    if (::lstat(file.c_str(), &st) != 0) {
        return std::nullopt; // nothing there yet: the creation makes it
    }
    if (S_ISDIR(st.st_mode)) {
        return texts::notADictionaryFileLine(given, texts::isAFolder);
    }
    if (S_ISLNK(st.st_mode)) {
        return texts::notADictionaryFileLine(given, texts::isASymbolicLink);
    }
    if (!S_ISREG(st.st_mode)) {
        return texts::notADictionaryFileLine(given, texts::isNoRegularFile);
    }
    if (dbclient::dictionaryState(file) == dbclient::DictionaryState::Foreign) {
        return texts::notADictionaryFileLine(given, texts::holdsSomethingElse);
    }
    return std::nullopt;
}

std::optional<std::string> settingsRefusal(unsigned char connType, const dbclient::Settings& settings) {
    // configDirectory may throw; the refusal then names the bare file instead of its full path, so
    // the real cause still reaches the user.
    const auto file = [] {
        try {
            return (dbclient::configDirectory() / "settings.ini").string();
        } catch (const std::exception&) {
            return std::string("settings.ini");
        }
    };
    if (settings.administratorPassword.empty()) {
        return texts::emptySettingLine("AdministratorPassword", file(),
                                       "heslo správcu databázy (používateľ DbSys)");
    }
    if (connType == 1 && settings.remoteServer.empty()) {
        return texts::emptySettingLine("RemoteServer", file(), "databázový server v tvare host[:port]");
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> creationRefusal(std::string_view dictionaryPath, unsigned char connType,
                                           const dbclient::Settings& settings) {
    if (auto refusal = pathRefusal(dictionaryPath, connType)) {
        return refusal;
    }
    return settingsRefusal(connType, settings);
}

} // namespace crk

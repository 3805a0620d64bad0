/*
 * Looks up and changes aliases by loading the INI file anew on each call, so nothing is cached
 * between calls. A change goes through the same load, sets one entry and saves the result.
 */
#include "dbclient/alias_file.h"

#include "dbclient/error.h"
#include "dbclient/ini_file.h"

namespace crk::dbclient {

namespace {
constexpr std::string_view section = "Databases";
} // namespace

std::filesystem::path aliasFilePath(const std::filesystem::path& configDir) {
    return configDir / "aliases.ini";
}

std::optional<std::string> resolveAlias(const std::filesystem::path& configDir, std::string_view alias) {
    return IniFile::load(aliasFilePath(configDir)).value(section, alias);
}

void pointAlias(const std::filesystem::path& configDir, std::string_view alias,
                std::string_view dictionaryPath) {
    // A folder that already exists sets no error here.
    std::error_code ec;
    std::filesystem::create_directories(configDir, ec);
    if (ec) {
        throw Error::other("Priečinok nastavení " + configDir.string() +
                           " sa nedá vytvoriť: " + ec.message());
    }
    const auto path = aliasFilePath(configDir);
    auto ini = IniFile::load(path);
    // A missing alias compares unequal to any path and so gets added; a matching entry returns
    // without writing the file.
    if (ini.value(section, alias) == std::optional<std::string>(dictionaryPath)) {
        return;
    }
    ini.set(section, alias, dictionaryPath);
    ini.save(path, readableByAll);
}

} // namespace crk::dbclient

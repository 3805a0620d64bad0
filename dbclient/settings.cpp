/*
 * Works out the settings folder from the environment and turns settings.ini in a given folder into
 * a Settings value. The two steps are separate: loadSettings takes the folder as an argument and
 * reads no environment variable itself. Missing keys are written back, so a load can also change
 * the file.
 */
#include "dbclient/settings.h"

#include "dbclient/error.h"
#include "dbclient/ini_file.h"

#include <cstdlib>

namespace crk::dbclient {

namespace {
constexpr std::string_view section = "Settings";

std::filesystem::path fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty text counts as unset. With HOME="" the search ends in the error
    // instead of yielding the relative path ".config/crkorlan".
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}
} // namespace

std::filesystem::path configDirectory() {
    if (auto dir = fromEnvironment("CRKORLAN_CONFIG_DIR"); !dir.empty()) {
        // Taken as it stands, while the two fallbacks below append their own subfolder.
        return dir;
    }
    if (auto dir = fromEnvironment("XDG_CONFIG_HOME"); !dir.empty()) {
        return dir / "crkorlan";
    }
    if (auto home = fromEnvironment("HOME"); !home.empty()) {
        return home / ".config" / "crkorlan";
    }
    throw Error::other(
        "Priečinok nastavení sa nedá určiť: nie je nastavená premenná HOME ani CRKORLAN_CONFIG_DIR.");
}

Settings loadSettings(const std::filesystem::path& configDir) {
    std::error_code ec;
    std::filesystem::create_directories(configDir, ec);
    if (ec) {
        throw Error::other("Priečinok nastavení " + configDir.string() +
                           " sa nedá vytvoriť: " + ec.message());
    }
    const auto path = configDir / "settings.ini";
    const bool existed = std::filesystem::exists(path);
    auto ini = IniFile::load(path);
    Settings settings;
    struct Key {
        std::string_view name;
        std::string Settings::*field;
    };
    const Key keys[] = {
        {"AdministratorPassword", &Settings::administratorPassword},
        {"PublicPassword", &Settings::publicPassword},
        {"AdminPassword", &Settings::adminPassword},
        {"RemoteServer", &Settings::remoteServer},
    };
    bool missing = false;
    for (const auto& key : keys) {
        if (auto value = ini.value(section, key.name)) {
            settings.*key.field = *value;
        } else {
            // The field still holds its initializer from Settings here, so that default is what
            // goes into the file.
            ini.set(section, key.name, settings.*key.field);
            missing = true;
        }
    }
    // A file that already has the four keys is left unwritten.
    if (!existed || missing) {
        ini.save(path, ownerOnly);
    }
    return settings;
}

} // namespace crk::dbclient

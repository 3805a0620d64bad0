#pragma once

#include <filesystem>
#include <string>

namespace crk::dbclient {

// The program's settings file. Passwords are secrets: never print or log them.
struct Settings {
    std::string administratorPassword{"mux-3816"}; // "DbSys": both connections, the dictionary password
    std::string publicPassword{"Lumira"};          // database user "Public" and the code-list link
    std::string adminPassword;                     // database user "Admin"
    std::string remoteServer;                      // host[:port] for connection type 1
};

// $CRKORLAN_CONFIG_DIR, else $XDG_CONFIG_HOME/crkorlan, else ~/.config/crkorlan.
std::filesystem::path configDirectory();

// Reads settings.ini in the folder; a missing file is created with the defaults (mode 0600),
// a missing key takes its default. Throws Error (kind Other) when the file cannot be read or written.
Settings loadSettings(const std::filesystem::path& configDir);

// Names of the session settings through which the scripts read the passwords (current_setting).
inline constexpr const char* administratorPasswordSetting = "crkorlan.administrator_password";
inline constexpr const char* publicPasswordSetting = "crkorlan.public_password";
inline constexpr const char* adminPasswordSetting = "crkorlan.admin_password";

} // namespace crk::dbclient

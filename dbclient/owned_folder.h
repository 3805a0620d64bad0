#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

// Folders that belong to the OS user the server programs run as (process::serviceUid). Such a folder
// is opened once, without following a symbolic link, and proven to be a folder of that user that no
// other user may write to; everything done inside it afterwards goes through the open folder, so a
// name swapped meanwhile in the folder above changes nothing.
namespace crk::dbclient {

enum class FolderAccess {
    NoOtherWriters, // others may read and enter it (0755, 0750, 0700)
    OwnerOnly,      // nobody else may even look inside (0700)
};

class OwnedFolder {
public:
    // The folder at path, or nothing when there is none. Throws Error (kind Other) with a Slovak
    // message naming the folder when it is a symbolic link, no folder, another user's, or open to
    // writers other than its owner.
    static std::optional<OwnedFolder> open(const std::filesystem::path& path, FolderAccess access);
    // The same, made first (with the mode the access asks for, and under root handed to the service
    // user before it appears at its name) when it does not exist.
    static OwnedFolder openOrCreate(const std::filesystem::path& path, FolderAccess access);
    // Made now; throws when something already is at the path.
    static OwnedFolder create(const std::filesystem::path& path, FolderAccess access);

    ~OwnedFolder();
    OwnedFolder(OwnedFolder&& other) noexcept;
    OwnedFolder& operator=(OwnedFolder&& other) noexcept;
    OwnedFolder(const OwnedFolder&) = delete;
    OwnedFolder& operator=(const OwnedFolder&) = delete;

    int fd() const { return fd_; }
    const std::filesystem::path& path() const { return path_; }
    dev_t device() const { return device_; }
    ino_t inode() const { return inode_; }

    // Removes everything inside (never following a link), then the folder itself when its name still
    // names this very folder. Throws Error (kind Other) when something cannot be removed.
    void removeWithContents();

private:
    OwnedFolder(std::filesystem::path path, int fd, dev_t device, ino_t inode);
    static std::optional<OwnedFolder> openVerified(const std::filesystem::path& path, FolderAccess access);
    // Nothing when something is already at the path.
    static std::optional<OwnedFolder> make(const std::filesystem::path& path, FolderAccess access);

    std::filesystem::path path_;
    int fd_{-1};
    dev_t device_{0};
    ino_t inode_{0};
};

} // namespace crk::dbclient

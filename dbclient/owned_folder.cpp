/*
 * Hands out folders as open descriptors whose owner and permission bits have been checked, and
 * deletes such a folder with its contents. Opening and creating both end in openVerified, which
 * examines the descriptor rather than the path and records device and inode numbers. Creation
 * prepares a temporary sibling first and renames it to the final name. Removal empties the folder
 * through the stored descriptor and compares the recorded numbers before taking away the name.
 */
#include "dbclient/owned_folder.h"

#include "dbclient/error.h"
#include "dbclient/process.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace crk::dbclient {

namespace {

namespace fs = std::filesystem;

mode_t modeFor(FolderAccess access) {
    return access == FolderAccess::OwnerOnly ? 0700 : 0755;
}

// Mode bits that lead to refusal. For 0755, OwnerOnly gives 0755 & 077 = 055 and refuses, while
// NoOtherWriters gives 0755 & 022 = 0 and accepts; 0775 leaves 020 and is refused there too.
mode_t forbiddenBits(FolderAccess access) {
    return access == FolderAccess::OwnerOnly ? 077 : 022;
}

std::string octal(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

Error refused(const fs::path& path, const std::string& why) {
    return Error::other("Priečinok " + path.string() + " " + why + "; program ho nepoužije ani neodstráni.");
}

// The names inside an open folder, read through a second descriptor of it.
std::vector<std::string> entriesOf(int folderFd, const fs::path& shown) {
    // closedir() closes the duplicate, so the caller keeps its own descriptor. Both share one read
    // position, hence the rewind: a second listing would otherwise start where the first ended.
    const int fd = ::dup(folderFd);
    DIR* dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (dir == nullptr) {
        if (fd >= 0) {
            ::close(fd);
        }
        throw Error::other("Priečinok " + shown.string() + " sa nedá čítať: " + std::strerror(errno));
    }
    ::rewinddir(dir);
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    ::closedir(dir);
    return names;
}

// Works depth first, because a directory can be unlinked only when empty. Names are resolved
// against the descriptor; `shown` serves only the error messages. A symbolic link is unlinked
// itself and its target stays untouched.
void removeInside(int folderFd, const fs::path& shown) {
    for (const auto& name : entriesOf(folderFd, shown)) {
        struct stat st {};
        if (::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            continue; // gone meanwhile
        }
        if (S_ISDIR(st.st_mode)) {
            const int inner =
                ::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            // A subfolder that cannot be opened is not emptied; if it has contents, the unlinkat
            // below fails and raises the Error.
            if (inner >= 0) {
                try {
                    removeInside(inner, shown / name);
                } catch (...) {
                    ::close(inner);
                    throw;
                }
                ::close(inner);
            }
        }
        if (::unlinkat(folderFd, name.c_str(), S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0) != 0 &&
            errno != ENOENT) {
            throw Error::other("Súbor " + (shown / name).string() +
                               " sa nedá odstrániť: " + std::strerror(errno));
        }
    }
}

} // namespace

OwnedFolder::OwnedFolder(fs::path path, int fd, dev_t device, ino_t inode)
    : path_(std::move(path)), fd_(fd), device_(device), inode_(inode) {}

OwnedFolder::~OwnedFolder() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

// The source is left with -1, so exactly one object closes the descriptor.
OwnedFolder::OwnedFolder(OwnedFolder&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)), device_(other.device_),
      inode_(other.inode_) {}

OwnedFolder& OwnedFolder::operator=(OwnedFolder&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        path_ = std::move(other.path_);
        fd_ = std::exchange(other.fd_, -1);
        device_ = other.device_;
        inode_ = other.inode_;
    }
    return *this;
}

std::optional<OwnedFolder> OwnedFolder::openVerified(const fs::path& path, FolderAccess access) {
    // The flags make a link or a plain file in the last path component fail here. The checks below
    // then concern the very folder that was opened, even if the name is given to another one
    // meanwhile.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        if (errno == ELOOP || errno == ENOTDIR) {
            throw refused(path, "je symbolický odkaz alebo to nie je priečinok");
        }
        throw Error::other("Priečinok " + path.string() + " sa nedá otvoriť: " + std::strerror(errno));
    }
    // Built before the checks so that its destructor closes the descriptor on each throw below;
    // the zero device and inode are replaced once the checks pass.
    OwnedFolder folder(path, fd, 0, 0);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        throw Error::other("Priečinok " + path.string() + " sa nedá preskúmať: " + std::strerror(errno));
    }
    if (st.st_uid != process::serviceUid()) {
        throw refused(path, "patrí inému používateľovi (číslo " + std::to_string(st.st_uid) +
                                "), nie používateľovi databázového servera " + process::serviceUserName());
    }
    if ((st.st_mode & forbiddenBits(access)) != 0) {
        throw refused(path, "je otvorený aj pre iných používateľov (práva " + octal(st.st_mode) + ")");
    }
    folder.device_ = st.st_dev;
    folder.inode_ = st.st_ino;
    return folder;
}

std::optional<OwnedFolder> OwnedFolder::open(const fs::path& path, FolderAccess access) {
    return openVerified(path, access);
}

// The folder appears at its name only once it has its owner and mode: it is made under a name of its
// own beside it and renamed into place, so that no other process ever finds it half made.
std::optional<OwnedFolder> OwnedFolder::make(const fs::path& path, FolderAccess access) {
    // A bare name such as "data" has an empty parent, so "." stands in. The temporary folder must
    // be a sibling because a rename cannot cross file systems.
    const auto parent = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::string temporary = (parent / ".crkorlan-XXXXXX").string();
    if (::mkdtemp(temporary.data()) == nullptr) {
        throw Error::other("Priečinok " + path.string() + " sa nedá vytvoriť: " + std::strerror(errno));
    }
    const int fd = ::open(temporary.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // Ownership is handed over only when runsAsServiceUser() holds; otherwise the folder keeps the
    // user that created it. fchmod sets the exact mode, whatever the umask.
    const bool prepared =
        fd >= 0 &&
        (!process::runsAsServiceUser() || ::fchown(fd, process::serviceUid(), process::serviceGid()) == 0) &&
        ::fchmod(fd, modeFor(access)) == 0;
    // Saved at once, since close and rmdir may overwrite errno before the message is built.
    const int prepareErrno = errno;
    if (fd >= 0) {
        ::close(fd);
    }
    if (!prepared) {
        ::rmdir(temporary.c_str());
        throw Error::other("Priečinok " + path.string() + " sa nedá odovzdať používateľovi " +
                           process::serviceUserName() + ": " + std::strerror(prepareErrno));
    }
    // A plain rename would silently replace an existing empty folder. With RENAME_NOREPLACE a
    // taken name gives EEXIST, reported as an empty result: openOrCreate then opens what is there,
    // create throws.
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
        const int renameErrno = errno;
        ::rmdir(temporary.c_str());
        if (renameErrno == EEXIST) {
            return std::nullopt;
        }
        throw Error::other("Priečinok " + path.string() + " sa nedá vytvoriť: " + std::strerror(renameErrno));
    }
    auto folder = openVerified(path, access);
    if (!folder) {
        throw Error::other("Priečinok " + path.string() + " zmizol hneď po vytvorení.");
    }
    return folder;
}

OwnedFolder OwnedFolder::openOrCreate(const fs::path& path, FolderAccess access) {
    // Tries open, make, then open again: if the name gets taken between the first two, the last
    // step adopts that folder, subject to the same owner and mode checks.
    if (auto existing = openVerified(path, access)) {
        return std::move(*existing);
    }
    if (auto made = make(path, access)) {
        return std::move(*made);
    }
    if (auto existing = openVerified(path, access)) { // made by another process meanwhile
        return std::move(*existing);
    }
    throw Error::other("Priečinok " + path.string() + " sa nedá vytvoriť.");
}

OwnedFolder OwnedFolder::create(const fs::path& path, FolderAccess access) {
    if (auto made = make(path, access)) {
        return std::move(*made);
    }
    throw Error::other("Priečinok " + path.string() + " sa nedá vytvoriť: už existuje.");
}

void OwnedFolder::removeWithContents() {
    removeInside(fd_, path_);
    const auto parentPath = path_.parent_path().empty() ? fs::path(".") : path_.parent_path();
    const int parent = ::open(parentPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0) {
        throw Error::other("Priečinok " + parentPath.string() + " sa nedá otvoriť: " + std::strerror(errno));
    }
    const std::string name = path_.filename().string();
    struct stat st {};
    // The contents were removed through the descriptor, but the name may now lead to a different
    // folder. Only a directory with the recorded device and inode is removed; a missing or
    // replaced one is left without an error.
    const bool same = ::fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode) &&
                      st.st_dev == device_ && st.st_ino == inode_;
    const bool removed = same && ::unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0;
    const int removeErrno = errno;
    ::close(parent);
    if (same && !removed && removeErrno != ENOENT) {
        throw Error::other("Priečinok " + path_.string() +
                           " sa nedá odstrániť: " + std::strerror(removeErrno));
    }
}

} // namespace crk::dbclient

#include "dbclient/owned_folder.h"

#include "dbclient/error.h"
#include "dbclient/process.h"

#include <cerrno>
#include <cstdio>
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

void removeInside(int folderFd, const fs::path& shown) {
    for (const auto& name : entriesOf(folderFd, shown)) {
        struct stat st {};
        if (::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            continue; // gone meanwhile
        }
        if (S_ISDIR(st.st_mode)) {
            const int inner =
                ::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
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

std::optional<OwnedFolder> OwnedFolder::openVerified(const fs::path& path, FolderAccess access,
                                                     bool handOver) {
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
    OwnedFolder folder(path, fd, 0, 0);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        throw Error::other("Priečinok " + path.string() + " sa nedá preskúmať: " + std::strerror(errno));
    }
    if (handOver) {
        // Made a moment ago by this process: it gets exactly the asked mode and, under root, the
        // service user. A folder that another user put in its place meanwhile is not ours to change.
        if (st.st_uid == ::geteuid() && ((st.st_uid != process::serviceUid() &&
                                          ::fchown(fd, process::serviceUid(), process::serviceGid()) != 0) ||
                                         ::fchmod(fd, modeFor(access)) != 0 || ::fstat(fd, &st) != 0)) {
            throw Error::other("Priečinok " + path.string() + " sa nedá odovzdať používateľovi " +
                               process::serviceUserName() + ": " + std::strerror(errno));
        }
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
    return openVerified(path, access, false);
}

OwnedFolder OwnedFolder::openOrCreate(const fs::path& path, FolderAccess access) {
    const bool made = ::mkdir(path.c_str(), modeFor(access)) == 0;
    if (!made && errno != EEXIST) {
        throw Error::other("Priečinok " + path.string() + " sa nedá vytvoriť: " + std::strerror(errno));
    }
    auto folder = openVerified(path, access, made);
    if (!folder) {
        throw Error::other("Priečinok " + path.string() + " zmizol hneď po vytvorení.");
    }
    return std::move(*folder);
}

OwnedFolder OwnedFolder::create(const fs::path& path, FolderAccess access) {
    if (::mkdir(path.c_str(), modeFor(access)) != 0) {
        throw Error::other("Priečinok " + path.string() + " sa nedá vytvoriť: " + std::strerror(errno));
    }
    auto folder = openVerified(path, access, true);
    if (!folder) {
        throw Error::other("Priečinok " + path.string() + " zmizol hneď po vytvorení.");
    }
    return std::move(*folder);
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

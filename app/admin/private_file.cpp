/*
 * Creates a file that stays unnamed, or under a random temporary name, until publish() gives it
 * its final one. The constructor opens the folder and the file, write(), seek() and read() work on
 * that one descriptor, and the destructor removes a temporary name that was not published.
 * PrivateFileReader shares the file's position, so the file should not be moved or written while a
 * reader is in use.
 */
#include "admin/private_file.h"

#include "admin/admin_texts.h"
#include "dbclient/error.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace crk::admin {

namespace fs = std::filesystem;

namespace {

// Reads errno, so no call that could change it may come between the failure and this one.
[[noreturn]] void fail(const std::string& what) {
    throw dbclient::Error::other(texts::fileFailed(what, std::strerror(errno)));
}

std::string randomName() {
    static constexpr char digits[] = "0123456789abcdef";
    std::random_device random;
    std::string name = ".crkorlan-";
    for (int i = 0; i < 24; ++i) {
        name += digits[random() % 16];
    }
    return name + ".part";
}

} // namespace

PrivateFile::PrivateFile(const fs::path& folder) : where_(folder.string()) {
    folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) {
        fail(folder.string());
    }
    // A file without a name: nobody else can open it, nothing can stand in its way.
    fd_ = ::openat(folder_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // These codes are taken as "no unnamed files here"; any other failure, such as a missing
    // permission, goes straight to the error below.
    if (fd_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // A file system without unnamed files: a random name that must not exist yet, never a link.
        for (int attempt = 0; attempt < 16 && fd_ < 0; ++attempt) {
            temporaryName_ = randomName();
            fd_ = ::openat(folder_, temporaryName_.c_str(),
                           O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            // Only a name already in use is worth another try; other errors would come back with a
            // new name too.
            if (fd_ < 0 && errno != EEXIST) {
                break;
            }
        }
    }
    if (fd_ < 0) {
        // close() may overwrite errno, which fail() reports. The folder is closed by hand because
        // the destructor does not run when a constructor throws.
        const int saved = errno;
        ::close(folder_);
        errno = saved;
        temporaryName_.clear();
        fail(folder.string());
    }
    // The mode is 0600 whatever the umask; fchmod on the descriptor, never on a name.
    ::fchmod(fd_, 0600);
}

PrivateFile::~PrivateFile() {
    // Empty for an unnamed file and after publish(), so a published file is not removed.
    if (!temporaryName_.empty()) {
        ::unlinkat(folder_, temporaryName_.c_str(), 0);
    }
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (folder_ >= 0) {
        ::close(folder_);
    }
}

void PrivateFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const auto done = ::write(fd_, bytes.data(), bytes.size());
        if (done < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(where_);
        }
        // write() may take fewer bytes than asked; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
}

std::size_t PrivateFile::read(char* buffer, std::size_t size) {
    for (;;) {
        const auto done = ::read(fd_, buffer, size);
        if (done >= 0) {
            return static_cast<std::size_t>(done);
        }
        if (errno != EINTR) {
            fail(where_);
        }
    }
}

void PrivateFile::seek(std::size_t offset) {
    if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) {
        fail(where_);
    }
}

std::size_t PrivateFile::size() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        fail(where_);
    }
    return static_cast<std::size_t>(st.st_size);
}

void PrivateFile::publish(const std::string& name) {
    // The contents reach the disk before the name exists, so a crash cannot leave the name on a
    // half-written file.
    if (::fsync(fd_) != 0) {
        fail(where_ + "/" + name);
    }
    if (temporaryName_.empty()) {
        // linkat never replaces: an existing name, file or link, gives EEXIST.
        const auto self = "/proc/self/fd/" + std::to_string(fd_);
        // The /proc entry is a link to the open file; AT_SYMLINK_FOLLOW makes linkat name the file
        // itself, not that entry.
        if (::linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST) {
                throw dbclient::Error::other(texts::destinationTaken(where_ + "/" + name));
            }
            fail(where_ + "/" + name);
        }
    } else {
        if (::renameat2(folder_, temporaryName_.c_str(), folder_, name.c_str(), RENAME_NOREPLACE) != 0) {
            if (errno == EEXIST) {
                throw dbclient::Error::other(texts::destinationTaken(where_ + "/" + name));
            }
            fail(where_ + "/" + name);
        }
        // The old name is gone after the rename; clearing it keeps the destructor from trying to
        // unlink it.
        temporaryName_.clear();
    }
    if (::fsync(folder_) != 0) {
        fail(where_ + "/" + name);
    }
}

PrivateFileReader::int_type PrivateFileReader::underflow() {
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    // With 100000 bytes left, full reads give 65536, then 34464, then the end. A file shorter than
    // the given end also stops, at a read of 0.
    const auto got = left_ == 0 ? 0 : file_.read(buffer_, std::min(left_, sizeof buffer_));
    if (got == 0) {
        return traits_type::eof();
    }
    left_ -= got;
    setg(buffer_, buffer_, buffer_ + got);
    return traits_type::to_int_type(*gptr());
}

void requireNothingAt(const fs::path& path) {
    struct stat st {};
    // lstat does not follow links, so a link whose target is missing counts as taken too.
    if (::lstat(path.c_str(), &st) == 0) {
        throw dbclient::Error::other(texts::destinationTaken(path.string()));
    }
}

} // namespace crk::admin

/*
 * Copies WAL segments from one instance folder's pg_wal to another's where the target has no entry
 * of that name. copyUnarchivedWal walks the old folder, isSegmentName filters the names, and
 * copyFile makes one durable copy or leaves nothing behind. A file that cannot be copied is left
 * out of the count and the walk goes on; a missing pg_wal on either side gives 0.
 */
#include "admin/unarchived_wal.h"

#include "dbclient/error.h"
#include "dbclient/process.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace crk::admin {

namespace {

bool isSegmentName(const char* name) {
    std::size_t length = 0;
    for (; name[length] != '\0'; ++length) {
        // Lowercase digits and dots are refused, so a name such as "00000002.history" fails at its
        // ninth character.
        if (!std::strchr("0123456789ABCDEF", name[length])) {
            return false;
        }
    }
    return length == 24;
}

bool copyFile(int fromFolder, int toFolder, const char* name) {
    // O_NONBLOCK keeps the open from waiting on a FIFO that bears a segment's name; the S_ISREG
    // test then refuses it.
    const int in = ::openat(fromFolder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (in < 0 || ::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (in >= 0) {
            ::close(in);
        }
        return false;
    }
    const int out = ::openat(toFolder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool copied =
        out >= 0 && (!dbclient::process::runsAsServiceUser() ||
                     ::fchown(out, dbclient::process::serviceUid(), dbclient::process::serviceGid()) == 0);
    char buffer[65536];
    for (ssize_t n; copied && (n = ::read(in, buffer, sizeof buffer)) != 0;) {
        // A short write counts as a failure, and the partial file is removed below.
        copied = n > 0 && ::write(out, buffer, static_cast<std::size_t>(n)) == n;
    }
    copied = copied && ::fsync(out) == 0;
    ::close(in);
    if (out >= 0 && (::close(out) != 0 || !copied)) {
        ::unlinkat(toFolder, name, 0);
        copied = false;
    }
    return copied;
}

} // namespace

std::size_t copyUnarchivedWal(const dbclient::OwnedFolder& old, const dbclient::OwnedFolder& fresh) {
    const int from = ::openat(old.fd(), "pg_wal", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int to = ::openat(fresh.fd(), "pg_wal", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // closedir closes the descriptor that the stream took over, so the stream gets a duplicate and
    // "from" stays usable for copyFile.
    DIR* entries = from >= 0 ? ::fdopendir(::dup(from)) : nullptr;
    std::size_t copied = 0;
    while (entries != nullptr && to >= 0) {
        const dirent* entry = ::readdir(entries);
        if (entry == nullptr) {
            break;
        }
        if (isSegmentName(entry->d_name) && ::faccessat(to, entry->d_name, F_OK, AT_SYMLINK_NOFOLLOW) != 0 &&
            copyFile(from, to, entry->d_name)) {
            ++copied;
        }
    }
    if (entries != nullptr) {
        ::closedir(entries);
    }
    for (const int fd : {from, to}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    return copied;
}

} // namespace crk::admin

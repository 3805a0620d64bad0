/*
 * Runs one program as a child process and relays its standard streams through the callbacks in
 * ToolStreams. runTool opens three pipes, builds the argument and environment arrays, forks, and
 * lets the child wire its streams and call execve. The parent then polls its pipe ends in one
 * loop: input is fetched when the previous piece is written, output is passed on as it arrives,
 * and error text is cut into lines. The child is reaped after that loop, and its exit status is
 * the result.
 */
#include "admin/tool_process.h"

#include "dbclient/process.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace crk::admin {

namespace {

// Both ends stay -1 when pipe2 fails, which runTool tests before it forks. O_CLOEXEC keeps these
// descriptors out of the executed program; the copies dup2 makes do not carry the flag.
struct Pipe {
    int read{-1};
    int write{-1};
    Pipe() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) == 0) {
            read = fds[0];
            write = fds[1];
        }
    }
};

void closeFd(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

// This process's environment with the given variables set (replacing any of the same name).
std::vector<std::string> childEnvironment(const std::vector<std::pair<std::string, std::string>>& added) {
    std::vector<std::string> out;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view entry(*e);
        // The whole name is compared: with A=2 added, an inherited "A=1" is dropped, "AB=3" stays,
        // and "A=2" is appended. An entry without "=" counts as a name in full.
        const auto name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const auto& [key, value] : added) {
            replaced = replaced || name == key;
        }
        if (!replaced) {
            out.emplace_back(entry);
        }
    }
    for (const auto& [key, value] : added) {
        out.push_back(key + "=" + value);
    }
    return out;
}

// The result points into the given strings and ends with the null that execve expects, so the
// strings must stay alive and unchanged while it is used.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (auto& text : texts) {
        out.push_back(text.data());
    }
    out.push_back(nullptr);
    return out;
}

} // namespace

int runTool(const std::vector<std::string>& argv,
            const std::vector<std::pair<std::string, std::string>>& environment, const ToolStreams& streams,
            RunAs runAs) {
    Pipe in;
    Pipe out;
    Pipe err;
    if (in.read < 0 || out.read < 0 || err.read < 0) {
        return -1;
    }
    auto args = argv;
    auto env = childEnvironment(environment);
    auto argp = pointers(args);
    auto envp = pointers(env);
    const bool asServerUser = runAs == RunAs::ServerUser;
    if (asServerUser) {
        dbclient::process::serviceUid(); // reads the user database before the fork
    }
    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t pid = ::fork();
    // The child leaves through _exit, so the parent's exit handlers and copied stdio buffers are
    // not run or flushed here. A failed user switch or chdir gives 126, a failed execve 127;
    // runTool returns both like a status of the program itself.
    if (pid == 0) {
        if (asServerUser && (!dbclient::process::becomeServiceUser() || ::chdir("/") != 0)) {
            ::_exit(126);
        }
        ::dup2(streams.input ? in.read : devNull, STDIN_FILENO);
        ::dup2(streams.output ? out.write : devNull, STDOUT_FILENO);
        ::dup2(err.write, STDERR_FILENO);
        ::execve(argp[0], argp.data(), envp.data());
        ::_exit(127);
    }
    // The parent must drop its copies of the child's ends: while it held out.write or err.write
    // itself, its reads would not reach end of file.
    closeFd(in.read);
    closeFd(out.write);
    closeFd(err.write);
    ::close(devNull);
    if (!streams.input) {
        closeFd(in.write);
    }
    if (pid < 0) {
        closeFd(in.write);
        closeFd(out.read);
        closeFd(err.read);
        return -1;
    }
    std::string pending; // input not yet written
    std::size_t written = 0;
    std::string errorText;
    char buffer[65536];
    while (out.read >= 0 || err.read >= 0 || in.write >= 0) {
        // A new piece is requested once the last one is written in full. Text left in the string
        // together with a false return is not sent, because the pipe is closed at once.
        if (in.write >= 0 && written == pending.size()) {
            pending.clear();
            written = 0;
            if (!streams.input(pending)) {
                closeFd(in.write);
            }
        }
        pollfd fds[3];
        nfds_t count = 0;
        for (const auto& [fd, events] :
             {std::pair{in.write, POLLOUT}, std::pair{out.read, POLLIN}, std::pair{err.read, POLLIN}}) {
            if (fd >= 0) {
                fds[count++] = pollfd{fd, static_cast<short>(events), 0};
            }
        }
        if (count == 0) {
            break;
        }
        if (::poll(fds, count, -1) < 0 && errno != EINTR) {
            break;
        }
        for (nfds_t i = 0; i < count; ++i) {
            // Entries start with revents 0, so after a poll interrupted by a signal they are all
            // skipped and the loop polls again.
            if (fds[i].revents == 0) {
                continue;
            }
            if (fds[i].fd == in.write) {
                const auto n = ::write(in.write, pending.data() + written, pending.size() - written);
                if (n < 0 && errno != EINTR && errno != EAGAIN) {
                    closeFd(in.write); // the program stopped reading: its exit status tells why
                } else if (n > 0) {
                    written += static_cast<std::size_t>(n);
                }
                continue;
            }
            const auto n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                    closeFd(fds[i].fd == out.read ? out.read : err.read);
                }
                continue;
            }
            const std::string_view piece(buffer, static_cast<std::size_t>(n));
            if (fds[i].fd == out.read) {
                streams.output(piece);
            } else {
                errorText += piece;
                // A read can end in the middle of a line: after "ab\ncd" the callback gets "ab",
                // and "cd" waits for the next piece or for the end of the stream.
                for (auto end = errorText.find('\n'); end != std::string::npos; end = errorText.find('\n')) {
                    if (streams.errorLine) {
                        streams.errorLine(errorText.substr(0, end));
                    }
                    errorText.erase(0, end + 1);
                }
            }
        }
    }
    if (!errorText.empty() && streams.errorLine) {
        streams.errorLine(errorText);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace crk::admin

// A creation killed while its scripts run leaves a half-made dictionary; the next one replaces it.
#include "core/creation_sequence.h"
#include "dbclient/descriptor.h"
#include "support/recording_observer.h"
#include "support/temp_folder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace crk {
namespace {

// Tells the parent through a pipe when the table script starts.
class SignallingObserver : public test::RecordingObserver {
public:
    // The descriptor is only borrowed; the observer never closes it.
    explicit SignallingObserver(int fd) : fd_(fd) {}
    void stepStarted(CreationStep step, std::string_view caption) override {
        RecordingObserver::stepStarted(step, caption);
        if (step == CreationStep::Tables) {
            const char byte = 1;
            [[maybe_unused]] auto n = ::write(fd_, &byte, 1);
        }
    }

private:
    int fd_;
};

TEST(InterruptedCreation, AKilledRunIsFollowedByACompleteOne) {
    test::TempFolder dir;
    test::ScopedConfigDir config(dir / "cfg");
    const auto path = (dir / "reg/Obec.add").string();
    CreationRequest request;
    request.cesta = path;
    // The sleep keeps the first script running for 60 seconds, so the kill about 300 ms after the
    // signal finds it unfinished.
    request.scripts = {"CREATE TABLE half (a integer); SELECT pg_sleep(60);", "", "", "", ""};

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        SignallingObserver observer(pipeFds[1]);
        // Should the run return, _exit skips the destructors, so the child's copies of dir and
        // config clean up nothing that the parent still uses.
        runCreation(request, observer);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    char byte = 0;
    // The parent has closed its own write end, so a child that ends before the table step makes
    // read return 0 instead of blocking, and the assertion fails.
    ASSERT_EQ(::read(pipeFds[0], &byte, 1), 1);
    ::usleep(300 * 1000); // let the script reach the server
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(pipeFds[0]);
    EXPECT_EQ(dbclient::dictionaryState(path), dbclient::DictionaryState::Incomplete);

    // The request keeps its path, so this run meets the half-made dictionary; only the script is
    // changed, to one that ends at once.
    request.scripts = {"CREATE TABLE whole (a integer);", "", "", "", ""};
    test::RecordingObserver page;
    ASSERT_EQ(runCreation(request, page), CreationOutcome::Created)
        << (page.memo.empty() ? "" : page.memo[0]);
    EXPECT_EQ(page.marks(), "+++++++");
    EXPECT_EQ(dbclient::dictionaryState(path), dbclient::DictionaryState::Complete);
}

} // namespace
} // namespace crk

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "fakes/TempFolder.h"
#include "platform/storage/LocalStore.h"

using namespace platform::storage;
using platform::value::Value;

namespace {

// The child saves a growing counter with a large payload in a loop and reports each finished
// flush on the pipe, so the parent can kill it at some point inside a later flush.
[[noreturn]] void flushForever(const std::filesystem::path& folder, int reportFd) {
    auto store = LocalStore::getLocal("save", folder);
    const std::string payload(256 * 1024, 'p');
    for (int32_t i = 1; i < 1'000'000; ++i) {
        store->set("counter", i);
        store->set("payload", payload);
        if (store->flush() != FlushStatus::Flushed)
            _exit(2);
        char done = 1;
        if (write(reportFd, &done, 1) != 1)
            _exit(3);
    }
    _exit(0);
}

int32_t killDuringFlush(const std::filesystem::path& folder, int flushesBeforeKill) {
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        flushForever(folder, fds[1]);
    }
    close(fds[1]);
    char done;
    for (int seen = 0; seen < flushesBeforeKill && read(fds[0], &done, 1) == 1; ++seen) {
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    return WIFSIGNALED(status) ? flushesBeforeKill : -1;
}

}  // namespace

TEST(LocalStoreCrash, AKillDuringAFlushLeavesTheLastGoodSave) {
    for (int round = 1; round <= 12; ++round) {
        fakes::TempFolder folder;
        int32_t reported = killDuringFlush(folder.path(), round);
        ASSERT_EQ(reported, round);
        auto store = LocalStore::getLocal("save", folder.path());
        // Every reported flush is on disk; the one cut short may or may not have landed.
        EXPECT_GE(store->get("counter").asInt(), reported) << "round " << round;
        EXPECT_EQ(store->get("payload").asText().size(), 256u * 1024u) << "round " << round;
        EXPECT_FALSE(std::filesystem::exists(folder / "save.corrupt-1.json"));
        // The only file left is the store: the interrupted temporary file was cleaned away.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

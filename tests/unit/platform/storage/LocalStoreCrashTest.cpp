#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "fakes/TempFolder.h"
#include "platform/storage/LocalStore.h"

using namespace platform::storage;

namespace fs = std::filesystem;

namespace {

constexpr size_t kPayloadBytes = 256 * 1024;

// The child saves a growing counter with a large payload in a loop and reports each finished
// flush on the pipe.
[[noreturn]] void flushForever(const fs::path& folder, int reportFd) {
    auto store = LocalStore::getLocal("save", folder);
    const std::string payload(kPayloadBytes, 'p');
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

bool flushInProgress(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().rfind(".save.json.tmp-", 0) == 0)
            return true;
    }
    return false;
}

// Lets the child finish some flushes, then kills it as soon as a flush's temporary file is
// seen (or after a bounded wait). Returns whether the kill landed inside a flush, or nothing
// when the child did not die of the kill.
std::optional<bool> killDuringFlush(const fs::path& folder, int flushesFirst) {
    int fds[2];
    if (pipe(fds) != 0)
        return std::nullopt;
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        flushForever(folder, fds[1]);
    }
    close(fds[1]);
    char done;
    for (int seen = 0; seen < flushesFirst && read(fds[0], &done, 1) == 1; ++seen) {
    }
    bool inside = false;
    for (int look = 0; look < 100000 && !inside; ++look)
        inside = flushInProgress(folder);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    if (!WIFSIGNALED(status))
        return std::nullopt;
    return inside;
}

}  // namespace

TEST(LocalStoreCrash, AKillDuringAFlushLeavesTheLastGoodSave) {
    int cutShort = 0;
    for (int round = 1; round <= 12; ++round) {
        fakes::TempFolder folder;
        auto inside = killDuringFlush(folder.path(), round);
        ASSERT_TRUE(inside.has_value());
        cutShort += *inside;
        auto store = LocalStore::getLocal("save", folder.path());
        // Every reported flush is on disk; the one cut short may or may not have landed.
        EXPECT_GE(store->get("counter").asInt(), round) << "round " << round;
        EXPECT_EQ(store->get("payload").asText().size(), kPayloadBytes) << "round " << round;
        EXPECT_FALSE(fs::exists(folder / "save.corrupt-1.json"));
        // The only file left is the store: the interrupted temporary file was cleaned away.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()),
                  1);
    }
    // The test only means something when kills did land inside a flush.
    EXPECT_GT(cutShort, 0);
}

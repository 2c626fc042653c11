#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/runtime/RunLoop.h"

namespace platform::runtime {

/// Runs work on a few background threads and delivers each result on the run loop, counted
/// as the loop's background work (so a virtual clock waits for it). Make it and drop it on the
/// loop thread; the loop must outlive it. A result not yet delivered when its handle is
/// cancelled, or when the pool goes away, is dropped.
class WorkerPool {
public:
    WorkerPool(RunLoop& loop, unsigned threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /// Runs work on a worker, then done with its result on the loop thread. work must not
    /// throw; done stays on the loop thread from start to end.
    template <class Result>
    [[nodiscard]] LoopHandle run(std::function<Result()> work, std::function<void(Result)> done) {
        auto result = std::make_shared<std::optional<Result>>();
        return submit([work = std::move(work), result] { result->emplace(work()); },
                      [done = std::move(done), result] {
                          if (done && *result)
                              done(std::move(**result));
                      });
    }
    /// Results not delivered yet.
    size_t pending() const { return deliveries_.size(); }

private:
    struct Job {
        uint64_t id;
        std::function<void()> work;
    };

    LoopHandle submit(std::function<void()> work, std::function<void()> deliver);
    void workLoop();
    void deliver(uint64_t id);
    void cancel(uint64_t id);

    RunLoop& loop_;
    // Loop thread only: what each job delivers.
    std::map<uint64_t, std::function<void()>> deliveries_;
    uint64_t nextId_ = 1;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;

    // Read only on the loop thread, so posted completions can tell that the pool is gone.
    std::shared_ptr<WorkerPool*> self_;
    std::vector<std::thread> workers_;
};

}  // namespace platform::runtime

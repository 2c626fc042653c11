/*
 * Runs jobs on background threads and hands each result over on the loop thread. submit files the
 * delivery under a new id in deliveries_, which stays with the loop thread, and queues the work in
 * jobs_ under mutex_; a worker runs it and posts back only the id, which deliver looks up.
 */
#include "platform/runtime/WorkerPool.h"

#include <algorithm>

namespace platform::runtime {

WorkerPool::WorkerPool(RunLoop& loop, unsigned threads)
    : loop_(loop), self_(std::make_shared<WorkerPool*>(this)) {
    for (unsigned i = 0; i < std::max(1u, threads); ++i)
        workers_.emplace_back([this] { workLoop(); });
}

// Nulling *self_ first turns handles and posted completions that outlive the pool into no-ops. The
// joins wait for jobs already running.
WorkerPool::~WorkerPool() {
    *self_ = nullptr;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Jobs never started still promised the loop a result.
        for (size_t i = 0; i < jobs_.size(); ++i)
            loop_.endBackgroundWork();
        jobs_.clear();
    }
    wake_.notify_all();
    for (auto& worker : workers_)
        worker.join();
}

LoopHandle WorkerPool::submit(std::function<void()> work, std::function<void()> deliver) {
    uint64_t id = nextId_++;
    deliveries_.emplace(id, std::move(deliver));
    // Counted before a worker can see the job, so no result arrives before the loop expects one.
    loop_.beginBackgroundWork();
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({id, std::move(work)});
    }
    wake_.notify_one();
    std::weak_ptr<WorkerPool*> self = self_;
    return LoopHandle([self, id] {
        if (auto s = self.lock(); s && *s)
            (*s)->cancel(id);
    });
}

void WorkerPool::workLoop() {
    std::weak_ptr<WorkerPool*> self = self_;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_)
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job.work();
        loop_.postBackgroundResult([self, id = job.id] {
            if (auto s = self.lock(); s && *s)
                (*s)->deliver(id);
        });
    }
}

void WorkerPool::deliver(uint64_t id) {
    auto it = deliveries_.find(id);
    if (it == deliveries_.end())
        return;
    auto done = std::move(it->second);
    // Erased before the call, so a delivery that cancels its own handle finds nothing left.
    deliveries_.erase(it);
    done();
}

void WorkerPool::cancel(uint64_t id) {
    deliveries_.erase(id);
    std::lock_guard lock(mutex_);
    // A job already taken by a worker is not in jobs_; its posted result settles the count
    // instead.
    if (std::erase_if(jobs_, [id](const Job& j) { return j.id == id; }) > 0)
        loop_.endBackgroundWork();
}

}  // namespace platform::runtime

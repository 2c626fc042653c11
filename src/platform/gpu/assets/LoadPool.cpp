/*
 * Runs file jobs on a fixed set of threads that share one locked queue, and posts each result back
 * to the run loop. A job is announced to the loop before it is queued, and the destructor takes
 * back the announcement for jobs that were not started.
 */
#include "platform/gpu/assets/LoadPool.h"

#include <algorithm>

#include "platform/storage/FileRead.h"

namespace platform::gpu::assets {

LoadPool::LoadPool(runtime::RunLoop& loop, unsigned threads) : loop_(loop) {
    for (unsigned i = 0; i < std::max(1u, threads); ++i)
        workers_.emplace_back([this] { work(); });
}

LoadPool::~LoadPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Jobs never started still promised the loop a result.
        for (size_t i = 0; i < jobs_.size(); ++i)
            loop_.endBackgroundWork();
        jobs_.clear();
    }
    // Each worker has to wake to see stopping_; one left waiting would block its join. A worker
    // busy with a file finishes it first.
    wake_.notify_all();
    for (auto& worker : workers_)
        worker.join();
}

void LoadPool::load(std::filesystem::path file, bool decode, Done done) {
    loop_.beginBackgroundWork();
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(file), decode, std::move(done)});
    }
    wake_.notify_one();
}

void LoadPool::work() {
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
        // Run outside the lock, so that other workers can take jobs meanwhile.
        auto result = std::make_shared<LoadedFile>(run(job));
        std::weak_ptr<int> alive = alive_;
        loop_.postBackgroundResult([alive, done = std::move(job.done), result]() mutable {
            // alive_ goes only after the workers are joined, so a result posted during shutdown
            // finds it expired and is dropped.
            if (!alive.expired())
                done(std::move(*result));
        });
    }
}

LoadedFile LoadPool::run(const Job& job) {
    LoadedFile out;
    auto content = storage::readWholeFile(job.file);
    if (!content.ok()) {
        out.error = "cannot be read (" + content.error + ")";
        return out;
    }
    out.bytes.assign(content.bytes.begin(), content.bytes.end());
    if (!job.decode)
        return out;
    auto decoded = media::ImageDecoder::decode(out.bytes);
    if (!decoded.ok()) {
        // ok() tests for an empty error, so a failure without a message needs a text or it would
        // pass as success.
        out.error = decoded.error.empty() ? "not a picture" : decoded.error;
        return out;
    }
    out.picture = std::move(decoded.picture);
    out.bytes.clear();
    return out;
}

}  // namespace platform::gpu::assets

#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/media/ImageDecoder.h"
#include "platform/runtime/RunLoop.h"

namespace platform::media {

/// Decodes pictures on a background thread and delivers each result on the run loop. On a
/// virtual clock the loop waits for a decode before it moves on, so a result arrives in the
/// first turn after its request. Make it and drop it on the loop thread; the loop must
/// outlive it.
class AsyncImageDecoder {
public:
    using Done = std::function<void(DecodeResult)>;

    explicit AsyncImageDecoder(runtime::RunLoop& loop);
    /// Stops the worker; completions not yet delivered are dropped.
    ~AsyncImageDecoder();
    AsyncImageDecoder(const AsyncImageDecoder&) = delete;
    AsyncImageDecoder& operator=(const AsyncImageDecoder&) = delete;

    /// Queues a decode; done runs on the loop thread unless the handle is cancelled first.
    [[nodiscard]] runtime::LoopHandle decode(std::vector<uint8_t> bytes, Done done);
    /// Decodes whose completion has not been delivered yet.
    size_t pending() const { return callbacks_.size(); }

private:
    struct Job {
        uint64_t id;
        std::vector<uint8_t> bytes;
    };

    void work();
    void finish(uint64_t id, DecodeResult result);
    void cancel(uint64_t id);

    runtime::RunLoop& loop_;
    // Loop thread only: who waits for which job.
    std::map<uint64_t, Done> callbacks_;
    uint64_t nextId_ = 1;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;

    // Read only on the loop thread, so posted completions can tell that the decoder is gone.
    std::shared_ptr<AsyncImageDecoder*> self_;
    std::thread worker_;
};

}  // namespace platform::media

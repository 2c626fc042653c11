#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/media/ImageDecoder.h"
#include "platform/runtime/RunLoop.h"
#include "platform/runtime/WorkerPool.h"

namespace platform::media {

/// Decodes pictures on a background thread and delivers each result on the run loop. On a
/// virtual clock the loop waits for a decode before it moves on, so a result arrives in the
/// first turn after its request. Make it and drop it on the loop thread; the loop must
/// outlive it.
class AsyncImageDecoder {
public:
    using Done = std::function<void(DecodeResult)>;

    explicit AsyncImageDecoder(runtime::RunLoop& loop) : pool_(loop, 1) {}
    AsyncImageDecoder(const AsyncImageDecoder&) = delete;
    AsyncImageDecoder& operator=(const AsyncImageDecoder&) = delete;

    /// Queues a decode; done runs on the loop thread unless the handle is cancelled first.
    /// Completions not yet delivered when the decoder goes away are dropped.
    [[nodiscard]] runtime::LoopHandle decode(std::vector<uint8_t> bytes, Done done);
    /// Decodes whose completion has not been delivered yet.
    size_t pending() const { return pool_.pending(); }

private:
    runtime::WorkerPool pool_;
};

}  // namespace platform::media

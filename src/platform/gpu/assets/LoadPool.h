#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/media/ImageDecoder.h"
#include "platform/runtime/RunLoop.h"

namespace platform::gpu::assets {

/// What a worker made of one file: its bytes, and the picture when it was asked to decode.
struct LoadedFile {
    std::vector<uint8_t> bytes;
    std::string error;
    std::optional<media::PixelBuffer> picture;
    bool ok() const { return error.empty(); }
};

/// Reads files, and decodes pictures, on a few background threads at once; each result is
/// delivered on the run loop. Make it and drop it on the loop thread; the loop must outlive
/// it. Results not yet delivered when it goes away are dropped.
class LoadPool {
public:
    using Done = std::function<void(LoadedFile)>;

    explicit LoadPool(runtime::RunLoop& loop, unsigned threads);
    ~LoadPool();
    LoadPool(const LoadPool&) = delete;
    LoadPool& operator=(const LoadPool&) = delete;

    /// Queues a file; done runs on the loop thread.
    void load(std::filesystem::path file, bool decode, Done done);

private:
    struct Job {
        std::filesystem::path file;
        bool decode;
        Done done;
    };
    void work();
    static LoadedFile run(const Job& job);

    runtime::RunLoop& loop_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    // Expires with the pool, so completions posted late can tell it is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::vector<std::thread> workers_;
};

}  // namespace platform::gpu::assets

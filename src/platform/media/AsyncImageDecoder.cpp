#include "platform/media/AsyncImageDecoder.h"

#include <algorithm>
#include <exception>

namespace platform::media {

AsyncImageDecoder::AsyncImageDecoder(runtime::RunLoop& loop)
    : loop_(loop), self_(std::make_shared<AsyncImageDecoder*>(this)) {
    worker_ = std::thread([this] { work(); });
}

AsyncImageDecoder::~AsyncImageDecoder() {
    *self_ = nullptr;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (size_t i = 0; i < jobs_.size(); ++i)
            loop_.endBackgroundWork();
        jobs_.clear();
    }
    wake_.notify_one();
    worker_.join();
}

runtime::LoopHandle AsyncImageDecoder::decode(std::vector<uint8_t> bytes, Done done) {
    uint64_t id = nextId_++;
    callbacks_.emplace(id, std::move(done));
    loop_.beginBackgroundWork();
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({id, std::move(bytes)});
    }
    wake_.notify_one();
    std::weak_ptr<AsyncImageDecoder*> self = self_;
    return runtime::LoopHandle([self, id] {
        if (auto s = self.lock(); s && *s)
            (*s)->cancel(id);
    });
}

void AsyncImageDecoder::work() {
    std::weak_ptr<AsyncImageDecoder*> self = self_;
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
        DecodeResult result;
        try {
            result = ImageDecoder::decode(job.bytes);
        } catch (const std::exception& e) {
            result = {std::nullopt, std::string("decode failed: ") + e.what()};
        }
        loop_.postBackgroundResult([self, id = job.id, result = std::move(result)]() mutable {
            if (auto s = self.lock(); s && *s)
                (*s)->finish(id, std::move(result));
        });
    }
}

void AsyncImageDecoder::finish(uint64_t id, DecodeResult result) {
    auto it = callbacks_.find(id);
    if (it == callbacks_.end())
        return;
    auto done = std::move(it->second);
    callbacks_.erase(it);
    if (done)
        done(std::move(result));
}

void AsyncImageDecoder::cancel(uint64_t id) {
    callbacks_.erase(id);
    std::lock_guard lock(mutex_);
    if (std::erase_if(jobs_, [id](const Job& j) { return j.id == id; }) > 0)
        loop_.endBackgroundWork();
}

}  // namespace platform::media

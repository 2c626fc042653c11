#include "platform/http/Delivery.h"

namespace platform::http::detail {

void Delivery::progress(const std::weak_ptr<Delivery>& target, uint64_t loaded, uint64_t total) {
    // Holding it here keeps it alive even when the callback drops the request's handle.
    auto d = target.lock();
    if (!d || d->done || !d->onProgress)
        return;
    d->onProgress(loaded, total);
}

void Delivery::finish(const std::weak_ptr<Delivery>& target, const Result& result) {
    auto d = target.lock();
    if (!d || d->done)
        return;
    d->done = true;
    d->onProgress = nullptr;
    auto onDone = std::move(d->onDone);
    d->onDone = nullptr;
    if (onDone)
        onDone(result);
}

}  // namespace platform::http::detail

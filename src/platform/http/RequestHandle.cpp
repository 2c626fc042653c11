/*
 * Ties the life of a request to its handle by dropping the delivery and raising a cancel flag
 * shared with the transfer.
 */
#include "platform/http/RequestHandle.h"

#include "platform/http/TransferWorker.h"

namespace platform::http {

RequestHandle::RequestHandle(std::shared_ptr<detail::Delivery> delivery,
                             std::shared_ptr<std::atomic<bool>> cancelled,
                             std::weak_ptr<detail::TransferWorker> worker)
    : delivery_(std::move(delivery)),
      cancelled_(std::move(cancelled)),
      worker_(std::move(worker)) {}

RequestHandle& RequestHandle::operator=(RequestHandle&& other) noexcept {
    // Without this check a self-move would cancel the handle's own request.
    if (this != &other) {
        cancel();
        delivery_ = std::move(other.delivery_);
        cancelled_ = std::move(other.cancelled_);
        worker_ = std::move(other.worker_);
    }
    return *this;
}

void RequestHandle::cancel() {
    // Read before the reset, which would make it false. A finished request then skips the needless
    // wake.
    bool wasPending = pending();
    delivery_.reset();
    // Empty for a default-made, moved-from or already cancelled handle.
    if (!cancelled_)
        return;
    cancelled_->store(true);
    cancelled_.reset();
    if (auto worker = worker_.lock(); worker && wasPending)
        worker->wake();
}

}  // namespace platform::http

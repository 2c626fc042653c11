#pragma once

#include <atomic>
#include <memory>

#include "platform/http/Delivery.h"

namespace platform::http {

namespace detail {
class TransferWorker;
}

/// Owns one request in flight. Cancelling it, or letting it go, stops the transfer and
/// guarantees that none of its callbacks runs afterwards.
class RequestHandle {
public:
    RequestHandle() = default;
    RequestHandle(std::shared_ptr<detail::Delivery> delivery,
                  std::shared_ptr<std::atomic<bool>> cancelled,
                  std::weak_ptr<detail::TransferWorker> worker);
    RequestHandle(RequestHandle&& other) noexcept = default;
    RequestHandle& operator=(RequestHandle&& other) noexcept;
    RequestHandle(const RequestHandle&) = delete;
    RequestHandle& operator=(const RequestHandle&) = delete;
    ~RequestHandle() { cancel(); }

    /// Stops the request; nothing is delivered after this. Safe to call more than once.
    void cancel();
    /// True until the request has delivered its result or was cancelled.
    bool pending() const { return delivery_ && !delivery_->done; }

private:
    std::shared_ptr<detail::Delivery> delivery_;
    std::shared_ptr<std::atomic<bool>> cancelled_;
    std::weak_ptr<detail::TransferWorker> worker_;
};

}  // namespace platform::http

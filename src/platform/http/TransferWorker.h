#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <curl/curl.h>

#include "platform/http/Transfer.h"
#include "platform/runtime/RunLoop.h"

namespace platform::http::detail {

/// The one background thread of the HTTP client: runs every transfer through a libcurl
/// multi handle and posts each ending to the run loop. The loop must outlive the worker.
class TransferWorker {
public:
    explicit TransferWorker(runtime::RunLoop& loop);
    ~TransferWorker();
    TransferWorker(const TransferWorker&) = delete;
    TransferWorker& operator=(const TransferWorker&) = delete;

    /// Any thread: starts a prepared transfer.
    void add(std::unique_ptr<Transfer> transfer);
    /// Any thread: makes the worker look at its transfers again (after a cancel).
    void wake();

private:
    static constexpr int kPollMs = 1000;

    void run();
    void takeIncoming();
    void dropCancelled();
    void collectFinished();

    runtime::RunLoop& loop_;
    CURLM* multi_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> incoming_;
    // Worker thread only.
    std::vector<std::unique_ptr<Transfer>> active_;
    std::atomic<bool> stopping_{false};
    // Started last, once everything it uses exists.
    std::thread thread_;
};

}  // namespace platform::http::detail

#pragma once

#include <memory>

#include "platform/http/Delivery.h"
#include "platform/http/Request.h"
#include "platform/http/RequestHandle.h"
#include "platform/http/Result.h"
#include "platform/runtime/RunLoop.h"

namespace platform::http {

namespace detail {
class TransferWorker;
}

/// The HTTP client: requests run on one background thread through libcurl with TLS
/// verification, and every progress report and result is delivered on the run loop.
/// Addresses must be https, or plain http on the loopback; anything else ends as a security
/// error without touching the network. The loop must outlive the client.
class HttpClient {
public:
    explicit HttpClient(runtime::RunLoop& loop);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// The process's client: the one most recently made that still exists, or none.
    static HttpClient* current();

    /// Starts a request. onDone runs exactly once on the loop thread, never inside this call,
    /// unless the handle is cancelled or dropped first.
    [[nodiscard]] RequestHandle send(Request request, DoneFn onDone, ProgressFn onProgress = {});

private:
    /// Why the request cannot be sent at all, with the outcome to report.
    static std::optional<Result> refusal(const Request& request);

    runtime::RunLoop& loop_;
    std::shared_ptr<detail::TransferWorker> worker_;
};

}  // namespace platform::http

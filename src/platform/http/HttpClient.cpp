/*
 * Vets a request on the calling thread, then either queues a transfer on the worker or posts a
 * failure to the run loop. The callbacks sit in a delivery that the returned handle keeps alive,
 * while queued work holds it only weakly, so dropping the handle cuts off later callbacks. A
 * process-wide pointer tracks the current client without owning it.
 */
#include "platform/http/HttpClient.h"

#include "platform/http/AddressPolicy.h"
#include "platform/http/TransferWorker.h"
#include "platform/runtime/Log.h"

namespace platform::http {

namespace {
HttpClient*& currentClient() {
    static HttpClient* client = nullptr;
    return client;
}

// The explicit length 3 puts the zero byte into the search set; built from the literal alone, the
// string would end before it.
bool breaksHeaderLine(const std::string& text) {
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}
}  // namespace

HttpClient::HttpClient(runtime::RunLoop& loop)
    : loop_(loop), worker_(std::make_shared<detail::TransferWorker>(loop)) {
    currentClient() = this;
}

HttpClient::~HttpClient() {
    // An older client going away must not clear the pointer to a newer one.
    if (currentClient() == this)
        currentClient() = nullptr;
}

HttpClient* HttpClient::current() {
    return currentClient();
}

std::optional<Result> HttpClient::refusal(const Request& request) {
    Result r;
    r.url = request.url;
    if (auto why = AddressPolicy::refusal(request.url)) {
        r.outcome = Outcome::SecurityError;
        r.error = *why;
        return r;
    }
    for (const auto& h : request.headers) {
        // A line break in a header would let outside text add headers of its own.
        if (h.name.empty() || breaksHeaderLine(h.name) || breaksHeaderLine(h.value) ||
            h.name.find(':') != std::string::npos) {
            // The outcome stays at its IoError default here, unlike a refused address.
            r.error = "header refused: a name or value that breaks the header line";
            return r;
        }
    }
    return std::nullopt;
}

RequestHandle HttpClient::send(Request request, DoneFn onDone, ProgressFn onProgress) {
    auto delivery = std::make_shared<detail::Delivery>();
    delivery->onDone = std::move(onDone);
    delivery->onProgress = std::move(onProgress);
    std::weak_ptr<detail::Delivery> target = delivery;
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    RequestHandle handle(delivery, cancelled, worker_);

    auto refused = refusal(request);
    std::unique_ptr<detail::Transfer> transfer;
    if (!refused) {
        // The request is copied in, so failureLine can still read it below if prepare fails. The
        // progress sink runs on the worker thread, so it only posts to the loop.
        transfer = std::make_unique<detail::Transfer>(
            request, target, cancelled, [loop = &loop_, target](uint64_t loaded, uint64_t total) {
                loop->post(
                    [target, loaded, total] { detail::Delivery::progress(target, loaded, total); });
            });
        if (auto why = transfer->prepare()) {
            refused = Result{};
            refused->url = request.url;
            refused->error = *why;
        }
    }
    if (refused) {
        // Delivered later like any other ending, so callers see one order of events.
        loop_.post([target, line = failureLine(request, *refused), result = std::move(*refused)] {
            runtime::Log::debug(line);
            detail::Delivery::finish(target, result);
        });
        return handle;
    }
    worker_->add(std::move(transfer));
    return handle;
}

}  // namespace platform::http

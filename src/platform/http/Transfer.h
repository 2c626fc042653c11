#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <curl/curl.h>

#include "platform/http/Delivery.h"
#include "platform/http/Request.h"
#include "platform/http/Result.h"

namespace platform::http::detail {

/// One request on the worker thread: its libcurl handle, the reply as it arrives, and the
/// mapping of libcurl's ending to a Result.
class Transfer {
public:
    /// Worker thread: reports body bytes received so far and the expected total.
    using ProgressSink = std::function<void(uint64_t loaded, uint64_t total)>;

    Transfer(Request request, std::weak_ptr<Delivery> delivery,
             std::shared_ptr<std::atomic<bool>> cancelled, ProgressSink progress);
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    /// Makes and configures the libcurl handle; gives nothing on success, else why not.
    std::optional<std::string> prepare();
    CURL* easy() const { return easy_; }
    bool cancelled() const { return cancelled_->load(); }
    const std::weak_ptr<Delivery>& delivery() const { return delivery_; }
    const Request& request() const { return request_; }

    /// The result of the ended transfer, after a last progress report of the whole body.
    Result finish(CURLcode code);

private:
    static size_t onBody(char* data, size_t size, size_t count, void* self);
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    static int onProgress(void* self, curl_off_t downloadTotal, curl_off_t downloadNow,
                          curl_off_t uploadTotal, curl_off_t uploadNow);

    /// False when the line is a redirect whose target the address policy refuses.
    bool takeHeaderLine(std::string line);
    void report(uint64_t loaded, uint64_t total);
    Outcome outcomeOf(CURLcode code) const;

    Request request_;
    std::weak_ptr<Delivery> delivery_;
    std::shared_ptr<std::atomic<bool>> cancelled_;
    ProgressSink progress_;

    CURL* easy_ = nullptr;
    curl_slist* headerList_ = nullptr;
    char errorText_[CURL_ERROR_SIZE] = {};

    int replyStatus_ = 0;
    std::vector<Header> replyHeaders_;
    std::string replyBody_;
    std::optional<std::string> refusedRedirect_;
    bool bodyTooLarge_ = false;
    uint64_t reportedLoaded_ = 0;
    uint64_t reportedTotal_ = 0;
};

}  // namespace platform::http::detail

/*
 * Drives one libcurl easy handle from setup to a finished Result. prepare must succeed before the
 * handle joins the worker's multi handle; libcurl then calls the static callbacks, which find the
 * object through the self pointer and collect headers, body and progress. A callback stops the
 * transfer through its return value, leaving a flag where the cause matters. finish reads those
 * flags before libcurl's own code, because libcurl knows only that a callback aborted.
 */
#include "platform/http/Transfer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <strings.h>

#include "platform/http/Address.h"
#include "platform/http/AddressPolicy.h"

namespace platform::http::detail {

namespace {
constexpr double kLongestTimeLimitMs = 24.0 * 3600.0 * 1000.0;

// NaN is replaced first because clamp would pass it through and its conversion to long is
// undefined. The floor of 1 matters because libcurl reads 0 as no limit: 0.4 becomes 1, and
// infinity becomes 86400000.
long timeLimitOf(double ms) {
    if (std::isnan(ms))
        ms = Request::kDefaultTimeLimitMs;
    return static_cast<long>(std::clamp(ms, 1.0, kLongestTimeLimitMs));
}

std::string trim(const std::string& s) {
    size_t begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return {};
    size_t end = s.find_last_not_of(" \t\r\n");
    return s.substr(begin, end - begin + 1);
}

// For "HTTP/2 200" the space is at 6 and parsing starts at 7, giving 200. The code stays 0 when
// there is no space or no number after it.
int statusOfLine(const std::string& line) {
    // "HTTP/1.1 302 Found" or "HTTP/2 200".
    size_t space = line.find(' ');
    int code = 0;
    if (space != std::string::npos)
        std::from_chars(line.data() + space + 1, line.data() + line.size(), code);
    return code;
}
}  // namespace

Transfer::Transfer(Request request, std::weak_ptr<Delivery> delivery,
                   std::shared_ptr<std::atomic<bool>> cancelled, ProgressSink progress)
    : request_(std::move(request)),
      delivery_(std::move(delivery)),
      cancelled_(std::move(cancelled)),
      progress_(std::move(progress)) {}

// The header list is freed after the handle, since libcurl uses the list without copying it.
Transfer::~Transfer() {
    if (easy_)
        curl_easy_cleanup(easy_);
    curl_slist_free_all(headerList_);
}

std::optional<std::string> Transfer::prepare() {
    easy_ = curl_easy_init();
    if (!easy_)
        return "libcurl could not make a handle";
    CURLcode rc = CURLE_OK;
    // Keeps the first error and skips the options after it, so one check at the end covers them
    // all. libcurl keeps pointers to this object, its error buffer and the body bytes, so the
    // Transfer must stay at one address until the handle is cleaned up.
    auto set = [&](CURLoption option, auto value) {
        if (rc == CURLE_OK)
            rc = curl_easy_setopt(easy_, option, value);
    };
    set(CURLOPT_ERRORBUFFER, errorText_);
    set(CURLOPT_URL, request_.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, request_.maxRedirects)));
    set(CURLOPT_TIMEOUT_MS, timeLimitOf(request_.timeLimitMs));
    // Refuses a reply that announces a longer body before any of it arrives.
    set(CURLOPT_MAXFILESIZE_LARGE,
        static_cast<curl_off_t>(std::min<uint64_t>(request_.maxBodyBytes, INT64_MAX)));
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    set(CURLOPT_WRITEDATA, this);
    set(CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    set(CURLOPT_HEADERDATA, this);
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
    set(CURLOPT_XFERINFODATA, this);
    if (request_.method == Method::Post) {
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.bytes.size()));
        set(CURLOPT_POSTFIELDS, request_.body.bytes.data());
        // "Name:" removes the header libcurl would add; "Expect:" skips the 100-continue wait.
        const auto& type = request_.body.contentType;
        headerList_ = curl_slist_append(
            headerList_,
            (type.empty() ? std::string("Content-Type:") : "Content-Type: " + type).c_str());
        headerList_ = curl_slist_append(headerList_, "Expect:");
    }
    for (const auto& h : request_.headers) {
        // "Name;" is how libcurl sends a header with an empty value.
        std::string line = h.value.empty() ? h.name + ";" : h.name + ": " + h.value;
        headerList_ = curl_slist_append(headerList_, line.c_str());
    }
    set(CURLOPT_HTTPHEADER, headerList_);
    if (rc != CURLE_OK)
        return std::string(curl_easy_strerror(rc));
    return std::nullopt;
}

// Returning fewer bytes than offered makes libcurl end the transfer with a write error.
size_t Transfer::onBody(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    if (t->cancelled())
        return 0;
    // The subtraction cannot wrap, as the stored body never exceeds the limit. With a limit of 10
    // and 8 bytes held, a chunk of 3 is more than the 2 left and is refused whole.
    if (size * count > t->request_.maxBodyBytes - t->replyBody_.size()) {
        t->bodyTooLarge_ = true;
        return 0;
    }
    t->replyBody_.append(data, size * count);
    return size * count;
}

size_t Transfer::onHeader(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    if (t->cancelled())
        return 0;
    return t->takeHeaderLine(std::string(data, size * count)) ? size * count : 0;
}

int Transfer::onProgress(void* self, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t,
                         curl_off_t) {
    auto* t = static_cast<Transfer*>(self);
    // A nonzero return aborts the transfer, so a cancel also takes effect while no data arrives.
    if (t->cancelled())
        return 1;
    auto loaded = static_cast<uint64_t>(std::max<curl_off_t>(0, downloadNow));
    auto total = static_cast<uint64_t>(std::max<curl_off_t>(0, downloadTotal));
    // libcurl calls this often even when nothing moved, so only a changed pair of counts is passed
    // on.
    if (loaded > 0 && (loaded != t->reportedLoaded_ || total != t->reportedTotal_))
        t->report(loaded, total);
    return 0;
}

// Receives one line per call, status lines and the closing blank line included. Checking a
// Location here, while headers are still arriving, stops a refused redirect before libcurl follows
// it.
bool Transfer::takeHeaderLine(std::string line) {
    line = trim(line);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new reply begins (after a redirect or an interim reply): forget the last one.
        replyStatus_ = statusOfLine(line);
        replyHeaders_.clear();
        replyBody_.clear();
        return true;
    }
    size_t colon = line.find(':');
    if (colon == std::string::npos)
        return true;
    // Splits at the first colon only, so "X-Time: 10:30" keeps "10:30" as its value.
    Header h{trim(line.substr(0, colon)), trim(line.substr(colon + 1))};
    // Worked out before the header is moved into the list, which leaves its name unusable.
    bool redirect =
        replyStatus_ >= 300 && replyStatus_ < 400 && strcasecmp(h.name.c_str(), "location") == 0;
    replyHeaders_.push_back(std::move(h));
    if (!redirect)
        return true;
    // A redirect must obey the same address policy as the first request.
    char* current = nullptr;
    curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &current);
    // A relative Location is resolved against the address that sent this reply, which after
    // earlier redirects may differ from the requested one. A target that cannot be resolved counts
    // as refused.
    auto target = Address::resolve(current ? current : request_.url, replyHeaders_.back().value);
    auto why = target ? AddressPolicy::refusal(*target) : std::optional<std::string>("unreadable");
    if (!why)
        return true;
    refusedRedirect_ = "redirect refused: " + *why;
    return false;
}

void Transfer::report(uint64_t loaded, uint64_t total) {
    reportedLoaded_ = loaded;
    reportedTotal_ = total;
    if (progress_)
        progress_(loaded, total);
}

Outcome Transfer::outcomeOf(CURLcode code) const {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return Outcome::TimedOut;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_USE_SSL_FAILED:
            return Outcome::SecurityError;
        default:
            // Refused schemes never reach a transfer (the address policy stops them), so an
            // unsupported protocol here is a reply that is not HTTP: bad input, not a threat.
            return Outcome::IoError;
    }
}

// Call once, after libcurl has ended the transfer, since the headers and body are moved out. A
// refused redirect and an oversized body are tested first because both may arrive as a plain write
// error. The body is handed over only when a full reply came, whatever its status.
Result Transfer::finish(CURLcode code) {
    Result r;
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    char* url = nullptr;
    curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &url);
    r.url = url ? url : request_.url;
    r.headers = std::move(replyHeaders_);
    if (refusedRedirect_) {
        r.outcome = Outcome::SecurityError;
        r.error = *refusedRedirect_;
    } else if (bodyTooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
        r.outcome = Outcome::IoError;
        r.error = "reply body larger than " + std::to_string(request_.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        r.outcome = outcomeOf(code);
        // The buffer holds libcurl's detailed message; when it is empty, the generic text for the
        // code is used.
        r.error = errorText_[0] ? errorText_ : curl_easy_strerror(code);
    } else if (status >= 200 && status < 300) {
        r.outcome = Outcome::Complete;
        r.body = std::move(replyBody_);
        auto size = static_cast<uint64_t>(r.body.size());
        // Progress may lag behind the last bytes. If 300 of an unknown total was the last report
        // and the body has 500 bytes, this reports 500 of 500.
        if (size > 0 && reportedLoaded_ != size)
            report(size, std::max(reportedTotal_, size));
    } else {
        r.outcome = Outcome::HttpStatus;
        r.body = std::move(replyBody_);
        r.error = "HTTP status " + std::to_string(status);
    }
    return r;
}

}  // namespace platform::http::detail

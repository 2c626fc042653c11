/*
 * Fetches feed text from the web or from a file and reports it through one of two callbacks. File
 * results and early failures are posted to the run loop, so a caller can finish its own set-up
 * before hearing the outcome. Without a current run loop nothing is reported.
 */
#include "host/qmgamewrapper/advertbox/FeedLoader.h"

#include "host/qmgamewrapper/advertbox/AdvertFeed.h"
#include "platform/http/HttpClient.h"
#include "platform/storage/Files.h"

namespace qmgamewrapper::advertbox {

namespace {

/// A feed is a short list; a longer reply is not a feed.
constexpr size_t kMaxFeedBytes = 256 * 1024;

}  // namespace

FeedLoader::FeedLoader(TextFn onComplete, ErrorFn onIOError)
    : onComplete_(std::move(onComplete)), onIOError_(std::move(onIOError)) {}

void FeedLoader::fail(const std::string& error) {
    request_.cancel();
    auto* loop = platform::runtime::RunLoop::current();
    if (loop)
        pending_ = loop->callLater(0, [this, error] { onIOError_(error); });
}

void FeedLoader::load(const std::string& address) {
    // Both kinds of outstanding work are dropped, so an earlier load cannot report after a newer
    // one has begun.
    request_.cancel();
    pending_.cancel();
    auto* loop = platform::runtime::RunLoop::current();
    if (!loop)
        return;
    if (AdvertFeed::isWebAddress(address)) {
        auto* client = platform::http::HttpClient::current();
        if (!client) {
            fail("no HTTP client");
            return;
        }
        auto request = platform::http::Request::get(address);
        request.maxBodyBytes = kMaxFeedBytes;
        request_ = client->send(std::move(request), [this](platform::http::Result result) {
            if (result.ok())
                onComplete_(result.body);
            else
                onIOError_(std::string("the server gave no feed (") +
                           platform::http::toString(result.outcome) +
                           (result.status ? " " + std::to_string(result.status) : "") + ")");
        });
        return;
    }
    // The file is read right here; only the report of its text waits for a later turn.
    auto text = platform::storage::Files::readText(address);
    if (!text) {
        fail("cannot read " + address);
        return;
    }
    pending_ = loop->callLater(0, [this, body = std::move(*text)] { onComplete_(body); });
}

}  // namespace qmgamewrapper::advertbox

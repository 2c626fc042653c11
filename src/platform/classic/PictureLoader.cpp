/*
 * Fetches a picture from the web or from storage, has it decoded by a decoder shared between
 * loaders, and hangs the result in the tree as an image node. load() clears the earlier state,
 * then either sends a request whose reply goes on to decode(), or reads the bytes at once and
 * calls decode() itself. Once a run loop is found, failures end in fail(), which records the
 * outcome before it sends the error event.
 */
#include "platform/classic/PictureLoader.h"

#include "platform/http/HttpClient.h"
#include "platform/media/AsyncImageDecoder.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Files.h"

namespace platform::classic {

namespace {

bool isWebAddress(const std::string& address) {
    return address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
}

/// One decoder thread for all loaders of the loop, kept while any loader exists.
std::shared_ptr<media::AsyncImageDecoder> sharedDecoder(runtime::RunLoop& loop) {
    // Held weakly here and strongly in each loader's decoder_, so the decoder goes away with the
    // last loader that has used it.
    static std::weak_ptr<media::AsyncImageDecoder> shared;
    static runtime::RunLoop* sharedLoop = nullptr;
    auto decoder = shared.lock();
    // A decoder is tied to the loop it was made with, so another loop gets a new one.
    if (!decoder || sharedLoop != &loop) {
        decoder = std::make_shared<media::AsyncImageDecoder>(loop);
        shared = decoder;
        sharedLoop = &loop;
    }
    return decoder;
}

}  // namespace

PictureLoader::PictureLoader() = default;
PictureLoader::~PictureLoader() = default;

void PictureLoader::unload() {
    request_ = {};
    pending_ = {};
    if (content_)
        removeChild(content_.get());
    content_.reset();
    outcome_ = Outcome::None;
    error_.clear();
}

void PictureLoader::load(const std::string& address) {
    unload();
    auto* loop = runtime::RunLoop::current();
    // With no loop there is no later turn to send an event on; the failure shows in outcome() and
    // error() alone.
    if (!loop) {
        runtime::Log::debug("PictureLoader: no run loop to load " + address + " on");
        outcome_ = Outcome::Missing;
        error_ = "no run loop";
        return;
    }
    outcome_ = Outcome::Loading;
    decoder_ = sharedDecoder(*loop);
    if (isWebAddress(address)) {
        auto* client = http::HttpClient::current();
        if (!client) {
            // Put off to a later turn, so the caller can still add its listeners after load()
            // returns.
            pending_ = loop->callLater(0, [this] { fail(Outcome::Missing, "no HTTP client"); });
            return;
        }
        request_ = client->send(http::Request::get(address), [this](http::Result result) {
            if (!result.ok()) {
                fail(Outcome::Missing, std::string("the server gave no picture (") +
                                           http::toString(result.outcome) + ")");
                return;
            }
            decode(result.bytes());
        });
        return;
    }
    auto bytes = storage::Files::readBytes(address);
    if (!bytes) {
        pending_ = loop->callLater(
            0, [this, address] { fail(Outcome::Missing, "cannot read " + address); });
        return;
    }
    decode(std::move(*bytes));
}

void PictureLoader::decode(std::vector<uint8_t> bytes) {
    pending_ = decoder_->decode(std::move(bytes), [this](media::DecodeResult result) {
        if (!result.ok()) {
            fail(Outcome::NotAPicture, "not a picture: " + result.error);
            return;
        }
        content_ = std::make_shared<ImageNode>(std::make_shared<Canvas>(std::move(*result.picture)),
                                               false);
        addChild(content_);
        // Set before the event, so a listener finds the picture in place and may start another
        // load without having its state overwritten.
        outcome_ = Outcome::Loaded;
        dispatchEventWith(COMPLETE);
    });
}

void PictureLoader::fail(Outcome outcome, const std::string& why) {
    outcome_ = outcome;
    error_ = why;
    runtime::Log::debug("PictureLoader: " + why);
    value::Value data = value::Value::record();
    data.set("text", why);
    dispatchEventWith(IO_ERROR, false, std::move(data));
}

}  // namespace platform::classic

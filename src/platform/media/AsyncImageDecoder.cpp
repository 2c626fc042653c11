/*
 * Hands each decode to the worker pool in a closure that owns its bytes, so no buffer of the
 * caller has to outlive the call.
 */
#include "platform/media/AsyncImageDecoder.h"

#include <exception>

namespace platform::media {

runtime::LoopHandle AsyncImageDecoder::decode(std::vector<uint8_t> bytes, Done done) {
    std::function<DecodeResult()> work = [bytes = std::move(bytes)]() -> DecodeResult {
        try {
            return ImageDecoder::decode(bytes);
        } catch (const std::exception& e) {
            // An exception becomes an ordinary error result for done.
            return {std::nullopt, std::string("decode failed: ") + e.what()};
        }
    };
    return pool_.run(std::move(work), std::move(done));
}

}  // namespace platform::media

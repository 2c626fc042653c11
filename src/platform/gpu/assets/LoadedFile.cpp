/*
 * Reads a file whole and, when asked, replaces its bytes with the decoded picture; a failure is
 * returned as text in error.
 */
#include "platform/gpu/assets/LoadedFile.h"

#include "platform/storage/FileRead.h"

namespace platform::gpu::assets {

LoadedFile loadFile(const std::filesystem::path& file, bool decode) {
    LoadedFile out;
    auto content = storage::readWholeFile(file);
    if (!content.ok()) {
        out.error = "cannot be read (" + content.error + ")";
        return out;
    }
    out.bytes.assign(content.bytes.begin(), content.bytes.end());
    if (!decode)
        return out;
    auto decoded = media::ImageDecoder::decode(out.bytes);
    if (!decoded.ok()) {
        // An empty error means success to ok(), so a decoder failure without a message is given
        // one here.
        out.error = decoded.error.empty() ? "not a picture" : decoded.error;
        return out;
    }
    out.picture = std::move(decoded.picture);
    out.bytes.clear();
    return out;
}

}  // namespace platform::gpu::assets

/*
 * Manages the life of a texture's pixels and its GL name, counting live sources. A GL texture is
 * deleted through the callback stored with its name, whether by release, replacement, disposal or
 * destruction.
 */
#include "platform/gpu/TextureSource.h"

#include <algorithm>

namespace platform::gpu {

namespace {
int gLiveSources = 0;
}

TextureSource::TextureSource(media::PixelBuffer pixels, bool mipMapping, double scale)
    : pixels_(std::move(pixels)),
      width_(pixels_.width),
      height_(pixels_.height),
      mipMapping_(mipMapping),
      scale_(scale > 0 ? scale : 1) {
    ++gLiveSources;
}

TextureSource::TextureSource(int width, int height, double scale)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      renderTarget_(true),
      mipMapping_(false),
      scale_(scale > 0 ? scale : 1) {
    ++gLiveSources;
}

TextureSource::~TextureSource() {
    releaseGl();
    --gLiveSources;
}

int TextureSource::liveCount() {
    return gLiveSources;
}

void TextureSource::setUploaded(uint32_t glName, uint64_t context,
                                std::function<void(uint32_t)> release) {
    // A previous upload is deleted first, or its name would be lost.
    releaseGl();
    glName_ = glName;
    glContext_ = context;
    release_ = std::move(release);
}

// Name and callback are cleared afterwards, so a repeated call, such as destruction after dispose,
// deletes nothing twice.
void TextureSource::releaseGl() {
    if (glName_ && release_)
        release_(glName_);
    glName_ = 0;
    release_ = nullptr;
}

void TextureSource::dispose() {
    releaseGl();
    pixels_ = {};
    width_ = height_ = 0;
    disposed_ = true;
}

}  // namespace platform::gpu

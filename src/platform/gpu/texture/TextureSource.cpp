/*
 * Keeps a picture in memory beside the GL texture made from it and tracks which rows are newer
 * than the last upload. The backend hands over a name and its deleter through setUploaded;
 * updatePixels then gathers changed rows until rowsUploaded clears them. Replacement, disposal and
 * destruction all pass through releaseGl.
 */
#include "platform/gpu/texture/TextureSource.h"

#include <algorithm>
#include <cstring>

namespace platform::gpu {

namespace {
int gLiveSources = 0;
}

// The size is read from pixels_, not from the parameter, which has been moved from by then; this
// relies on pixels_ being declared before width_ and height_.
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
    releaseGl();
    glName_ = glName;
    glContext_ = context;
    release_ = std::move(release);
}

bool TextureSource::updatePixels(const media::PixelBuffer& picture) {
    if (renderTarget_ || disposed_ || picture.width != width_ || picture.height != height_ ||
        picture.pixels.size() != pixels_.pixels.size())
        return false;
    size_t row = static_cast<size_t>(width_) * 4;
    auto differs = [&](int y) {
        return std::memcmp(pixels_.pixels.data() + y * row, picture.pixels.data() + y * row, row) !=
               0;
    };
    // Trims equal rows from both ends; what lies between is taken whole. If rows 3 and 6 of 10
    // differ, first is 3, last is 6, and four rows are copied.
    int first = 0, last = height_ - 1;
    while (first <= last && !differs(first))
        ++first;
    while (last >= first && !differs(last))
        --last;
    if (first > last)
        return true;
    std::memcpy(pixels_.pixels.data() + first * row, picture.pixels.data() + first * row,
                (last - first + 1) * row);
    // Rows still waiting for their upload stay in the range.
    if (changedRows_.count > 0) {
        // Pending rows 2 to 3 joined with new rows 6 to 7 give end 8, first 2 and last 7: one
        // range of six rows, including the unchanged gap.
        int end = std::max(changedRows_.first + changedRows_.count, last + 1);
        first = std::min(first, changedRows_.first);
        last = end - 1;
    }
    changedRows_ = {first, last - first + 1};
    return true;
}

void TextureSource::releaseGl() {
    // Clearing both fields afterwards makes a second call do nothing, so a name is not deleted
    // twice.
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

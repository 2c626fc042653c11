#pragma once

#include <cstdint>
#include <functional>

#include "platform/media/PixelBuffer.h"

namespace platform::gpu {

/// The pixels behind one GPU texture. Uploading is lazy: the renderer uploads on first draw,
/// so textures can be made before a GL context exists. The pixels are kept after upload so
/// that a lost context can be restored.
class TextureSource {
  public:
    TextureSource(media::PixelBuffer pixels, bool mipMapping, double scale);
    ~TextureSource();
    TextureSource(const TextureSource&) = delete;
    TextureSource& operator=(const TextureSource&) = delete;

    int nativeWidth() const { return pixels_.width; }
    int nativeHeight() const { return pixels_.height; }
    /// Pixels per point: a 2x texture of 200 pixels is 100 points wide.
    double scale() const { return scale_; }
    bool mipMapping() const { return mipMapping_; }
    const media::PixelBuffer& pixels() const { return pixels_; }

    /// The GL name once uploaded, else 0.
    uint32_t glName() const { return glName_; }
    /// Set by the backend after upload, with the call that deletes the GL texture.
    void setUploaded(uint32_t glName, std::function<void(uint32_t)> release);
    /// Deletes the GL texture (the pixels stay); the next draw uploads again.
    void releaseGl();
    /// Frees pixels and GL texture; drawing a disposed source draws nothing.
    void dispose();
    bool disposed() const { return disposed_; }

    /// Live sources, for clean-up checks.
    static int liveCount();

  private:
    media::PixelBuffer pixels_;
    bool mipMapping_;
    double scale_;
    uint32_t glName_ = 0;
    std::function<void(uint32_t)> release_;
    bool disposed_ = false;
};

}  // namespace platform::gpu

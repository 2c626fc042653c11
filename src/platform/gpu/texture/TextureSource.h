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
    /// A render target: no pixels in memory, drawn into on the GPU (its content is lost
    /// with the context).
    TextureSource(int width, int height, double scale);
    ~TextureSource();
    TextureSource(const TextureSource&) = delete;
    TextureSource& operator=(const TextureSource&) = delete;

    int nativeWidth() const { return width_; }
    int nativeHeight() const { return height_; }
    bool isRenderTarget() const { return renderTarget_; }
    /// Pixels per point: a 2x texture of 200 pixels is 100 points wide.
    double scale() const { return scale_; }
    bool mipMapping() const { return mipMapping_; }
    const media::PixelBuffer& pixels() const { return pixels_; }

    /// The GL name once uploaded, else 0.
    uint32_t glName() const { return glName_; }
    /// Which context the name belongs to, as the backend counts them: after a lost context
    /// the old names mean nothing and the pixels are uploaded again.
    uint64_t glContext() const { return glContext_; }
    /// Set by the backend after upload, with the call that deletes the GL texture (and the
    /// framebuffer of a render target).
    void setUploaded(uint32_t glName, uint64_t context, std::function<void(uint32_t)> release);
    /// The framebuffer of a render target once made, else 0; set by the backend.
    uint32_t framebuffer() const { return framebuffer_; }
    void setFramebuffer(uint32_t fb) { framebuffer_ = fb; }
    /// Takes the rows that differ in a picture of the same size, for the next draw to upload
    /// alone. Returns false, changing nothing, for a picture of another size (or a render
    /// target or disposed source).
    bool updatePixels(const media::PixelBuffer& picture);
    /// The rows changed since the last upload: [first, first + count); count 0 when none.
    struct Rows {
        int first = 0;
        int count = 0;
    };
    const Rows& changedRows() const { return changedRows_; }
    void rowsUploaded() { changedRows_ = {}; }
    /// Deletes the GL texture (the pixels stay); the next draw uploads again.
    void releaseGl();
    /// Frees pixels and GL texture; drawing a disposed source draws nothing.
    void dispose();
    bool disposed() const { return disposed_; }

    /// Live sources, for clean-up checks.
    static int liveCount();

private:
    media::PixelBuffer pixels_;
    int width_;
    int height_;
    bool renderTarget_ = false;
    uint32_t framebuffer_ = 0;
    bool mipMapping_;
    double scale_;
    uint32_t glName_ = 0;
    uint64_t glContext_ = 0;
    std::function<void(uint32_t)> release_;
    bool disposed_ = false;
    Rows changedRows_;
};

}  // namespace platform::gpu

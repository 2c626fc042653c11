#pragma once

#include <memory>
#include <string>

#include "platform/media/PixelBuffer.h"

namespace fakes::gl {

/// A current OpenGL ES 2 context with no window: EGL on Mesa's surfaceless platform (a
/// pbuffer on the default display when that is missing), drawing into a framebuffer of a
/// fixed size, with a stencil, that stays bound.
class OffscreenGlContext {
public:
    OffscreenGlContext(int width, int height);
    ~OffscreenGlContext();
    OffscreenGlContext(const OffscreenGlContext&) = delete;
    OffscreenGlContext& operator=(const OffscreenGlContext&) = delete;

    /// False when no context could be made; error() says why.
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

    /// Loses the context as a device does: it is destroyed with everything made in it, and a
    /// new one (whose names start again) is made current with a cleared framebuffer.
    bool loseAndRestore();

    /// The framebuffer's pixels, top row first (as premultiplied RGBA).
    platform::media::PixelBuffer readPixels() const;

private:
    struct Egl;
    bool makeContext();
    void dropContext();

    std::unique_ptr<Egl> egl_;
    int width_;
    int height_;
    bool ok_ = false;
    std::string error_;
};

}  // namespace fakes::gl

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/media/PixelBuffer.h"

struct SDL_Window;
union SDL_Event;

namespace platform::runtime {

/// How the window is opened.
struct WindowSettings {
    std::string title = "game";
    int width = 480;
    int height = 800;
    /// Asks for a depth and a stencil buffer (masks drawn through the stencil need them).
    bool depthAndStencil = false;
    /// Renders offscreen with no display: SDL's offscreen video driver.
    bool headless = false;
};

/// The one window and its OpenGL ES 2 context, current on the loop thread while it exists.
/// The desktop window may be resized; each new size sends "resize" (data: width and
/// height in drawable pixels).
class Window : public events::EventDispatcher {
public:
    static constexpr const char* RESIZE = "resize";

    /// Opens the window; nothing (and the reason in `error`) when no context can be had.
    static std::unique_ptr<Window> open(const WindowSettings& settings, std::string* error);
    /// The open window, or null.
    static Window* current();

    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The size of the drawable in pixels (the stage size).
    int width() const { return width_; }
    int height() const { return height_; }
    /// "landscape" when the window is wider than high, else "portrait".
    std::string orientation() const { return width_ > height_ ? "landscape" : "portrait"; }
    /// Whether the device turns the stage when it is turned: never on the desktop.
    static bool supportsOrientationChange() { return false; }
    /// Asks for a new size in window coordinates; "resize" follows once it took effect.
    void resize(int width, int height);
    /// Whether an SDL event belongs to this window (or to no window at all).
    bool owns(const SDL_Event& event) const;
    bool headless() const { return headless_; }

    /// Window coordinates to drawable pixels (they differ on high-density displays).
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }

    /// Shows the hand cursor (over a button) or the arrow.
    void setHandCursor(bool hand);
    bool handCursor() const { return handCursor_; }

    /// Clears the frame to an opaque 0xRRGGBB colour, depth and stencil as well.
    void clear(uint32_t rgb);
    /// Shows the finished frame; keeps a copy first when frames are retained.
    void present();
    /// Keeps every presented frame for a screenshot taken between frames: a copy of each on a
    /// real window, whose buffers are undefined after the swap; the offscreen surface itself
    /// when headless.
    void setRetainFrames(bool retain) { retainFrames_ = retain; }
    /// The frame being drawn, read back from the GL: rows top-down, alpha opaque.
    media::PixelBuffer readFrame() const;
    /// The last presented frame when frames are retained, else the frame being drawn.
    media::PixelBuffer screenshot() const;

private:
    Window() = default;
    static int watch(void* window, SDL_Event* event);
    void readSize();
    void sendResize();
    // GL's bottom-up rows, as read.
    void readRaw(std::vector<uint8_t>& raw) const;
    static media::PixelBuffer toPicture(const std::vector<uint8_t>& raw, int width, int height);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    double scaleX_ = 1;
    double scaleY_ = 1;
    bool retainFrames_ = false;
    bool handCursor_ = false;
    bool headless_ = false;
    // Kept as read: a scripted run presents far more frames than it photographs, so the
    // conversion waits for a screenshot.
    std::vector<uint8_t> lastFrame_;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
};

}  // namespace platform::runtime

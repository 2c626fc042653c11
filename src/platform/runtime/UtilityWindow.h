#pragma once

#include <memory>
#include <string>

#include "platform/media/PixelBuffer.h"
#include "platform/runtime/Input.h"

struct SDL_Window;
union SDL_Event;

namespace platform::runtime {

/// A second native window beside the main one (a desktop console): fixed in size, drawn in
/// software from a picture, with pointer input of its own. Headless runs have none.
class UtilityWindow {
public:
    /// Opens one; nothing, with a log line, in a headless run or where it cannot be opened.
    static std::unique_ptr<UtilityWindow> open(const std::string& title, int width, int height);
    /// Whether utility windows may open in this run: off until the shell, in a windowed run,
    /// turns them on.
    static void setAllowed(bool allowed);

    ~UtilityWindow();
    UtilityWindow(const UtilityWindow&) = delete;
    UtilityWindow& operator=(const UtilityWindow&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    /// Shows a picture of the window's size (premultiplied RGBA), laid over white.
    void present(const media::PixelBuffer& picture);
    /// The last picture shown, as the window shows it.
    const media::PixelBuffer& shown() const { return shown_; }
    /// Pointer events of this window, in its pixels, as they happen.
    [[nodiscard]] LoopHandle subscribe(Input::Listener listener);
    uint32_t id() const;

private:
    UtilityWindow() = default;
    static int watch(void* self, SDL_Event* event);
    void pointer(PointerEvent event);

    SDL_Window* window_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool mouseDown_ = false;
    media::PixelBuffer shown_;
    Input input_;
};

}  // namespace platform::runtime

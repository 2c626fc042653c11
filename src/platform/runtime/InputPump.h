#pragma once

#include <cstdint>
#include <optional>

#include "platform/runtime/Input.h"
#include "platform/runtime/Window.h"

union SDL_Event;

namespace platform::runtime {

/// Turns the window's SDL events into application events (keys, focus, quit), pointer
/// events on the input queue and typing for the text input. The mouse acts as a single touch.
class InputPump {
public:
    InputPump(const Window& window, Input& input) : window_(window), input_(input) {}

    /// Handles every SDL event waiting.
    void pump();
    /// Handles one SDL event.
    void handle(const SDL_Event& event);

    /// The application's key code for an SDL key; nothing for keys the app does not see.
    /// Escape stands for the device back key.
    static std::optional<uint32_t> keyCode(int32_t sdlKey);

private:
    /// Typing goes to the text input: typed text, and backspace (which is a key as well).
    void text(const SDL_Event& event);
    void pointer(PointerEvent::Kind kind, int x, int y, double wheelDelta = 0);

    const Window& window_;
    Input& input_;
    bool mouseDown_ = false;
};

}  // namespace platform::runtime

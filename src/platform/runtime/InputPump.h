#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "platform/runtime/Input.h"
#include "platform/runtime/Window.h"

union SDL_Event;
struct SDL_TouchFingerEvent;

namespace platform::runtime {

/// Turns the window's SDL events into application events (keys, focus, quit), pointer
/// events on the input queue and typing for the text input. The mouse acts as a single touch;
/// fingers on a touch screen are touches of their own. Losing focus cancels the touches in
/// progress.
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

    /// Fingers down at once beyond this are ignored.
    static constexpr size_t kMaxFingers = 10;

private:
    /// Typing goes to the text input: typed text, and backspace (which is a key as well).
    void text(const SDL_Event& event);
    void pointer(PointerEvent::Kind kind, int x, int y, double wheelDelta = 0);
    /// One SDL finger event (down, motion or up) as a touch of its own.
    void finger(const SDL_TouchFingerEvent& event);
    /// The touch id of a finger that is down; a new one (the lowest free from 1) on a press.
    std::optional<int> fingerTouch(int64_t fingerId, bool press);
    void cancelTouches();

    const Window& window_;
    Input& input_;
    bool mouseDown_ = false;
    std::map<int64_t, int> fingers_;
};

}  // namespace platform::runtime

/*
 * Drains the SDL queue and routes each event of its own window: typing to the text input, keys,
 * focus and quit to the application, mouse and fingers to the input queue. mouseDown_ and fingers_
 * remember what is held, so releases are matched to presses and a focus loss knows whether there
 * is anything to cancel. Pointer events are only queued here; listeners see them at the queue's
 * next delivery.
 */
#include "platform/runtime/InputPump.h"

#include <SDL.h>

#include <algorithm>

#include "platform/runtime/Application.h"
#include "platform/runtime/TextInput.h"

namespace platform::runtime {

std::optional<uint32_t> InputPump::keyCode(int32_t sdlKey) {
    // The codes follow the system's: letters as capitals, digits and a few controls as
    // their ASCII codes, arrows 37..40, F1.. from 112.
    if (sdlKey == SDLK_ESCAPE)
        return keys::BACK;
    if (sdlKey == SDLK_AC_BACK)
        return keys::BACK;
    if (sdlKey == SDLK_MENU)
        return keys::MENU;
    // SDL names letter keys by their lower-case code, so c (99) becomes 99 - 97 + 65 = 67, the
    // code of C.
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z)
        return static_cast<uint32_t>(sdlKey - 'a' + 'A');
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9)
        return static_cast<uint32_t>(sdlKey);
    // F5 lies four after F1 and gives 116.
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12)
        return 112u + (sdlKey - SDLK_F1);
    switch (sdlKey) {
        case SDLK_BACKSPACE:
            return 8u;
        case SDLK_TAB:
            return 9u;
        case SDLK_RETURN:
            return 13u;
        case SDLK_SPACE:
            return 32u;
        case SDLK_LEFT:
            return 37u;
        case SDLK_UP:
            return 38u;
        case SDLK_RIGHT:
            return 39u;
        case SDLK_DOWN:
            return 40u;
        case SDLK_DELETE:
            return 46u;
        default:
            return std::nullopt;
    }
}

void InputPump::pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
}

void InputPump::pointer(PointerEvent::Kind kind, int x, int y, double wheelDelta) {
    // SDL reports the mouse in window coordinates; the scale turns them into stage pixels. At a
    // scale of 2, x = 100 becomes 200.
    input_.push({kind, 0, x * window_.scaleX(), y * window_.scaleY(), wheelDelta});
}

void InputPump::text(const SDL_Event& event) {
    if (event.type == SDL_TEXTINPUT)
        TextInput::instance().type(event.text.text);
    else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKSPACE)
        TextInput::instance().backspace();
}

void InputPump::handle(const SDL_Event& event) {
    // Events of other windows (the utility window) are theirs to handle.
    if (!window_.owns(event))
        return;
    // This runs before the repeat check below, so a held backspace keeps deleting text while the
    // application gets a single key press.
    text(event);
    auto& app = Application::instance();
    switch (event.type) {
        case SDL_QUIT:
            app.exit(0);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                app.setActive(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The cancel is queued before the application goes inactive, so whatever setActive
                // triggers already finds it in the queue.
                cancelTouches();
                app.setActive(false);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key repeats on the desktop; the device keys it stands for do not.
            if (event.key.repeat)
                break;
            auto code = keyCode(event.key.keysym.sym);
            if (!code)
                break;
            if (event.type == SDL_KEYDOWN) {
                app.keyDown(*code);
            } else {
                app.keyUp(*code);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            finger(event.tfinger);
            break;
        // A second left press without a release between them is dropped, so each Down is followed
        // by an Up or a Cancel before the next.
        case SDL_MOUSEBUTTONDOWN:
            // SDL repeats touches as mouse events; the fingers are handled already.
            if (event.button.button != SDL_BUTTON_LEFT || mouseDown_ ||
                event.button.which == SDL_TOUCH_MOUSEID)
                break;
            mouseDown_ = true;
            pointer(PointerEvent::Kind::Down, event.button.x, event.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            // A release with no recorded press is dropped, as happens when focus was lost while
            // the button was held.
            if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_ ||
                event.button.which == SDL_TOUCH_MOUSEID)
                break;
            mouseDown_ = false;
            pointer(PointerEvent::Kind::Up, event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                break;
            // Only the left button sets mouseDown_, so moving with just the right button held
            // still counts as Hover.
            pointer(mouseDown_ ? PointerEvent::Kind::Move : PointerEvent::Kind::Hover,
                    event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports the opposite sign; negating it keeps positive away from the
            // user.
            double delta =
                event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            pointer(PointerEvent::Kind::Wheel, event.wheel.mouseX, event.wheel.mouseY, delta);
            break;
        }
        default:
            break;
    }
}

void InputPump::finger(const SDL_TouchFingerEvent& event) {
    bool press = event.type == SDL_FINGERDOWN;
    auto id = fingerTouch(event.fingerId, press);
    if (!id)
        return;
    // Finger positions are fractions of the window.
    double x = event.x * window_.width(), y = event.y * window_.height();
    PointerEvent::Kind kind = press                        ? PointerEvent::Kind::Down
                              : event.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                           : PointerEvent::Kind::Move;
    // The id was read above, so the entry can go now; its number is then free for the next finger.
    if (kind == PointerEvent::Kind::Up)
        fingers_.erase(event.fingerId);
    input_.push({kind, *id, x, y, 0});
}

std::optional<int> InputPump::fingerTouch(int64_t fingerId, bool press) {
    // A finger already down keeps its touch id, even if SDL reports a second press for it.
    if (auto it = fingers_.find(fingerId); it != fingers_.end())
        return it->second;
    // Motion and release of an unknown finger are ignored. That covers fingers beyond the limit
    // and those still resting on the screen after a cancel, which count again only from their next
    // press.
    if (!press || fingers_.size() >= kMaxFingers)
        return std::nullopt;
    // With touches 1 and 3 held, the search passes 1 and settles on 2.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](auto& f) { return f.second == id; }))
        ++id;
    fingers_[fingerId] = id;
    return id;
}

void InputPump::cancelTouches() {
    // With nothing held there is nothing to end, so listeners get no Cancel for a plain focus
    // loss.
    if (!mouseDown_ && fingers_.empty())
        return;
    mouseDown_ = false;
    fingers_.clear();
    input_.push({PointerEvent::Kind::Cancel, 0, 0, 0, 0});
}

}  // namespace platform::runtime

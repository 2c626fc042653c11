/*
 * Holds the process-wide application object, which turns activation, launch arguments, keys and
 * exit requests into events for its listeners. Two of these have default actions a listener can
 * cancel: the back key leads to exit(), and exit() stops the current run loop.
 */
#include "platform/runtime/Application.h"

#include <SDL.h>

#include "platform/runtime/RunLoop.h"

namespace platform::runtime {

Application& Application::instance() {
    static Application app;
    return app;
}

std::string Application::runtimeVersion() const {
    return "Desktop 1.0.0";
}

std::string Application::platformName() const {
    return "Linux";
}

void Application::setActive(bool active) {
    if (active == active_)
        return;
    // Stored before dispatching, so a listener that asks active() sees the new state.
    active_ = active;
    dispatchEventWith(active ? ACTIVATE : DEACTIVATE);
}

void Application::invoke(const std::vector<std::string>& arguments) {
    value::List args;
    for (const auto& a : arguments)
        args.emplace_back(a);
    dispatchEventWith(INVOKE, false, value::Value(std::move(args)));
}

bool Application::keyDown(uint32_t keyCode) {
    KeyboardEvent e(KeyboardEvent::KEY_DOWN, keyCode);
    bool proceed = dispatchEvent(e);
    // The back key can be stopped twice: by cancelling this key event, or by cancelling the
    // "exiting" event that exit() sends.
    if (proceed && keyCode == keys::BACK)
        exit(0);
    return proceed;
}

void Application::keyUp(uint32_t keyCode) {
    KeyboardEvent e(KeyboardEvent::KEY_UP, keyCode);
    dispatchEvent(e);
}

void Application::setIdleMode(IdleMode mode) {
    idleMode_ = mode;
    if (mode == IdleMode::KeepAwake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void Application::exit(int code) {
    events::Event e(EXITING, false, {}, true);
    // A cancelled event leaves the loop running; otherwise the loop is asked to stop with the
    // code, and without a current loop nothing happens.
    if (!dispatchEvent(e))
        return;
    if (auto* loop = RunLoop::current())
        loop->requestExit(code);
}

}  // namespace platform::runtime

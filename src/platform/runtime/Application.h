#pragma once

#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/runtime/ApplicationDescriptor.h"

namespace platform::runtime {

/// A key press. The default action of the device back key (exit) can be cancelled.
class KeyboardEvent : public events::Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    KeyboardEvent(std::string type, uint32_t keyCode)
        : Event(std::move(type), false, {}, true), keyCode(keyCode) {}

    uint32_t keyCode;
};

/// Key codes the system names.
namespace keys {
inline constexpr uint32_t BACK = 16777238;
inline constexpr uint32_t MENU = 16777234;
inline constexpr uint32_t SEARCH = 16777247;
}  // namespace keys

/// Whether the device may sleep while the app runs.
enum class IdleMode { Normal, KeepAwake };

/// The running application: its descriptor, life-cycle events and exit.
/// Events: "activate", "deactivate", "exiting" (cancelable), "invoke" (data: the argument
/// list), "keyDown" and "keyUp" (KeyboardEvent).
class Application : public events::EventDispatcher {
public:
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* EXITING = "exiting";
    static constexpr const char* INVOKE = "invoke";

    static Application& instance();

    const ApplicationDescriptor& descriptor() const { return descriptor_; }
    void setDescriptor(ApplicationDescriptor d) { descriptor_ = std::move(d); }

    /// The runtime's version text and the platform's name.
    std::string runtimeVersion() const;
    std::string platformName() const;

    bool active() const { return active_; }
    /// Raised by the window when it gains or loses focus; repeated states are ignored.
    void setActive(bool active);
    void invoke(const std::vector<std::string>& arguments);
    /// Dispatches a key press; returns false when a listener prevented the default action.
    bool keyDown(uint32_t keyCode);
    void keyUp(uint32_t keyCode);

    IdleMode idleMode() const { return idleMode_; }
    void setIdleMode(IdleMode mode);

    /// Asks to exit: "exiting" is dispatched first and may cancel it.
    void exit(int code = 0);

private:
    Application() = default;

    ApplicationDescriptor descriptor_;
    bool active_ = true;
    IdleMode idleMode_ = IdleMode::Normal;
};

}  // namespace platform::runtime

#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/events/ListenerHandle.h"
#include "platform/gpu/display/Sprite.h"

namespace hidden_objects::utils {

/// An invisible listener on the main menu for hidden left and right tap codes: the finale,
/// a wipe of the save store, a debug print and the cheat mode. The wipe and the cheat act
/// only when the router's debug flag is on.
class Secret : public platform::gpu::Sprite {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.utils.Secret";
    static constexpr const char* CODE_FINALE = "LRLL";
    static constexpr const char* CODE_RESET = "LRRLRRLRRL";
    static constexpr const char* CODE_DEBUG = "RRLRRL";
    static constexpr const char* CODE_CHEAT = "RLRRLR";

    /// Once on, every level started in this run makes its remaining targets pulse.
    static inline bool cheat = false;

    /// runDebug prints the menu's debug lines.
    explicit Secret(std::function<void()> runDebug);
    std::string className() const override { return CLASS_NAME; }

    const std::string& code() const { return code_; }

    int32_t maxTimeMs = 500;

private:
    void onTouch(platform::events::Event& e);
    void onTap(bool left);
    void run(const std::string& code);
    static double now();

    std::function<void()> runDebug_;
    std::string code_;
    double currentTime;
    platform::events::ScopedListeners stageListeners_;
};

}  // namespace hidden_objects::utils

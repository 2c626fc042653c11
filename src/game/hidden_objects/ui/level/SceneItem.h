#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/gpu/anim/ClockGroup.h"
#include "platform/gpu/display/DisplayObjectContainer.h"
#include "platform/gpu/display/Image.h"

namespace hidden_objects {
class SoundManager;
}

namespace hidden_objects::ui::level {

/// One placed object of the level: its picture from the level atlas (or the foreground
/// texture) placed in the scene container, and its own animations (hint wobble, ghost
/// blinking, fading out). Not a display object itself.
class SceneItem {
public:
    static constexpr const char* ITEM_TYPE_NORMAL = "normal";
    static constexpr const char* ITEM_TYPE_BACKGROUND = "background";
    static constexpr const char* ITEM_TYPE_FOREGROUND = "foreground";
    static constexpr const char* ITEM_TYPE_GHOST = "ghost";
    static constexpr const char* ITEM_TYPE_ALWAYS = "always";
    static constexpr const char* FOREGROUND_NAME = "Foreground_back";

    using Handler = std::function<void(SceneItem&)>;
    using Test = std::function<bool(SceneItem&)>;

    /// sceneIndex names the level's foreground texture "fg<N>". Loads, places and shows the
    /// picture at once.
    SceneItem(Handler onSelected, std::shared_ptr<platform::gpu::DisplayObjectContainer> container,
              Test isCorrect, int textureScaleFactor, std::string name, double x, double y,
              std::string itemType, bool multiLocation = false, int sceneIndex = 0);
    ~SceneItem();
    SceneItem(const SceneItem&) = delete;
    SceneItem& operator=(const SceneItem&) = delete;

    /// The hint wobble: 14 legs of 0.2 s, ending as it started.
    void showHint();
    /// The cheat mode's pulse: the picture grows to 1.2 times its size in 0.3 s, again and
    /// again, starting after the delay (seconds).
    void pulse(double delay);
    /// Fades the picture out over 0.8 s and removes it (and its "<name>_back" companion).
    void fadeOut();
    /// The find sound; stops the wobble and the ghost cycle and sets the picture upright.
    void onFound();
    /// Taps are resolved from bounds, so the picture itself never takes them.
    void turnOn() {}
    void stopAnim() {}

    std::string name;
    double x = 0;
    double y = 0;
    std::string itemType;
    std::shared_ptr<platform::gpu::Image> gfx;
    bool multiLocation = false;
    bool missingTexture = false;
    bool detectClickViaBounds = true;
    bool isOn = true;
    std::shared_ptr<platform::gpu::Image> textureMask;
    Handler onSelected;
    Test isCorrect;

private:
    void loadPicture(int sceneIndex);
    void place();
    void startGhostCycle();
    void ghostStep(bool fadeIn);

    std::weak_ptr<platform::gpu::DisplayObjectContainer> container;
    int textureScaleFactor = 1;
    SoundManager* sound_mgr = nullptr;
    std::unique_ptr<platform::gpu::ClockGroup> anims_;
    /// The picture's scale before a pulse; none while it does not pulse.
    std::optional<double> restScale_;
    std::unique_ptr<platform::gpu::ClockGroup> fade_;
};

}  // namespace hidden_objects::ui::level

/*
 * Dims an object when a touch begins and completes the tap on release, so a caller passes in its
 * touch events and acts on true alone.
 */
#include "game/hidden_objects/ui/TapFeedback.h"

#include "game/hidden_objects/SoundManager.h"
#include "platform/gpu/touch/TouchEvent.h"

namespace hidden_objects::ui {

namespace {
constexpr double kPressedAlpha = 0.8;
}

bool tapWithFeedback(platform::gpu::DisplayObject& object, platform::events::Event& e) {
    const auto& event = static_cast<const platform::gpu::TouchEvent&>(e);
    if (event.getTouch(object, platform::gpu::TouchPhase::Began)) {
        object.setAlpha(kPressedAlpha);
        return false;
    }
    const auto* ended = event.getTouch(object, platform::gpu::TouchPhase::Ended);
    // The release point decides, so a finger that slides off first makes no tap.
    if (!ended || !object.getBounds(nullptr).contains(ended->global.x, ended->global.y))
        return false;
    SoundManager::getInstance().playClick();
    object.setAlpha(1);
    return true;
}

}  // namespace hidden_objects::ui

#pragma once

#include <memory>

#include "game/hidden_objects/ui/level/SceneItem.h"
#include "platform/gpu/display/DisplayObjectContainer.h"
#include "platform/gpu/texture/Texture.h"

namespace hidden_objects::ui::effects {

/// A floating score text over a found item: "+" and the points in green, or the value in
/// red, rising and fading for 3 s. The picture is drawn once and reused while the value
/// and the size stay the same.
class PowerUp {
public:
    static constexpr double SECONDS = 3;
    /// The scene container's scale, set by the level when it starts.
    static inline double containerScale = 1;

    PowerUp(platform::gpu::DisplayObjectContainer& container, int value,
            const level::SceneItem& target, int itemSize);
    PowerUp(platform::gpu::DisplayObjectContainer& container, int value,
            const platform::gpu::DisplayObject& target, int itemSize);

    /// How often a picture was drawn (tests read it).
    static int drawCount() { return drawCount_; }
    /// Drops the cached picture (the process's last level is gone).
    static void releaseCache();

private:
    void show(platform::gpu::DisplayObjectContainer& container, int value,
              const platform::gpu::DisplayObject& target, int itemSize);
    static std::shared_ptr<platform::gpu::Texture> texture(int value, int unit);

    static inline std::shared_ptr<platform::gpu::Texture> cached_;
    static inline int cachedValue_ = 0;
    static inline int cachedUnit_ = 0;
    static inline double cachedScale_ = 0;
    static inline int drawCount_ = 0;
};

}  // namespace hidden_objects::ui::effects

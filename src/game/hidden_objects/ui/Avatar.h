#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/events/ListenerHandle.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/filters/ColorMatrixFilter.h"
#include "platform/gpu/particles/ParticleDisplay.h"

namespace hidden_objects::ui {

/// One tile of the avatar selector: the avatar's picture, and while locked a lock and an
/// intermittently spinning coin in its corner. A tap reports the tile; unlock() plays the
/// burst, shrink, grow and flash of a purchase. A plain sprite to the overlay's entrance.
class Avatar : public platform::gpu::Sprite {
public:
    static constexpr double LOCK_ALPHA = 0.7;

    Avatar(int32_t idx, int32_t size, std::function<void(Avatar&)> onSelected, bool locked,
           std::shared_ptr<platform::gpu::particles::ParticleDisplay> ps);
    ~Avatar() override;

    /// Clears the lock with the purchase animation.
    void unlock();

    const int32_t idx;
    bool locked;
    platform::gpu::Image* picture() const { return picture_.get(); }
    platform::gpu::Image* lockPicture() const { return lock_.get(); }
    platform::gpu::DisplayObject* coin() const { return coin_.get(); }
    double brightness() const { return brightness_; }

private:
    void onTouch(platform::events::Event& e);
    void shrink();
    void grow();
    void flash();
    void setBrightness(double b);

    int32_t size_;
    std::function<void(Avatar&)> onSelected_;
    std::weak_ptr<platform::gpu::particles::ParticleDisplay> ps_;
    std::shared_ptr<platform::gpu::Image> picture_;
    std::shared_ptr<platform::gpu::Image> lock_;
    std::shared_ptr<platform::gpu::DisplayObject> coin_;
    std::shared_ptr<platform::gpu::ColorMatrixFilter> filter_;
    double brightness_ = 0;
    platform::events::ListenerHandle touches_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace hidden_objects::ui

#pragma once

#include <cstdint>
#include <memory>

#include "platform/gpu/anim/ClockGroup.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/texture/Texture.h"

namespace hidden_objects::ui {

/// A row of three stars, the first numStars of them earned, that pops in by itself: star k
/// grows from 0.2 to full size in 0.5 s after 1 + 0.2 k seconds.
class ThreeStarsRatingGFX : public platform::gpu::Sprite {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.ui.ThreeStarsRatingGFX";

    ThreeStarsRatingGFX(uint32_t wid, uint32_t hei, uint32_t numStars);
    std::string className() const override { return CLASS_NAME; }

    uint32_t numStars() const { return numStars_; }

private:
    static std::shared_ptr<platform::gpu::Texture> starTexture(int position, bool earned);

    static inline std::shared_ptr<platform::gpu::Texture> empty_tex;
    static inline std::shared_ptr<platform::gpu::Texture> star0_tex;
    static inline std::shared_ptr<platform::gpu::Texture> star1_tex;
    static inline std::shared_ptr<platform::gpu::Texture> star2_tex;

    uint32_t numStars_;
    std::unique_ptr<platform::gpu::ClockGroup> anims_;
};

}  // namespace hidden_objects::ui

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gpu/texture/Texture.h"

namespace hidden_objects::ui::effects {

/// A bold centred line in the title font with a white glow, drawn into a transparent
/// picture of the box's size: the floating score and penalty texts.
std::shared_ptr<platform::gpu::Texture> glowText(const std::string& text, int boxWidth,
                                                 int boxHeight, double fontSize, uint32_t color,
                                                 double glowBlur);

}  // namespace hidden_objects::ui::effects

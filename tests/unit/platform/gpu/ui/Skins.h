#pragma once

#include <memory>

#include "platform/classic/Canvas.h"
#include "platform/classic/ShapeNode.h"
#include "platform/gpu/display/NineSliceImage.h"
#include "platform/gpu/texture/Texture.h"

namespace gpu_ui_test {

/// A 36 x 36 button skin drawn by the classic layer: a rounded face with a dark rim and a
/// lighter top half; its stretchable centre is the middle 12 x 12.
inline std::shared_ptr<platform::gpu::NineSliceImage> buttonSkin(uint32_t face, uint32_t top) {
    using namespace platform::classic;
    ShapeNode shape;
    Drawing& d = shape.drawing();
    d.lineStyle(2, 0x1c3a1b, 1, true);
    d.beginGradientFill(GradientKind::Linear, {top, face}, {1, 1}, {0, 255},
                        Matrix::gradientBox(34, 34, 3.14159265358979 / 2, 1, 1));
    d.drawRoundRect(1, 1, 34, 34, 16);
    d.endFill();
    Canvas canvas(36, 36, true, 0);
    canvas.draw(shape);
    auto texture = platform::gpu::Texture::fromPixelBuffer(canvas.pixels());
    return std::make_shared<platform::gpu::NineSliceImage>(
        texture, platform::gpu::Rectangle{12, 12, 12, 12});
}

}  // namespace gpu_ui_test

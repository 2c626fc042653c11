#pragma once

namespace platform::gpu::particles {

/// One live particle as the renderer draws it: a quad of the particle texture centred on
/// (x, y), scaled and turned, tinted with a colour that is not premultiplied.
struct Particle {
    double x = 0.0;
    double y = 0.0;
    /// The quad's side over the texture's width.
    double scale = 1.0;
    /// Radians, clockwise.
    double rotation = 0.0;
    double r = 1.0;
    double g = 1.0;
    double b = 1.0;
    double a = 1.0;
};

}  // namespace platform::gpu::particles

#pragma once

#include <optional>
#include <string>

#include "platform/gpu/BlendMode.h"
#include "platform/gpu/Point.h"

namespace platform::gpu {

/// An RGBA colour with real channels in [0, 1].
struct ColorRgba {
    double r = 1, g = 1, b = 1, a = 1;
};

/// An emitter description in the Particle Designer (.pex) XML format. Angles are kept in
/// radians, the file's degrees converted on reading.
struct ParticleConfig {
    enum class EmitterType { Gravity = 0, Radial = 1 };

    EmitterType emitterType = EmitterType::Gravity;
    Point sourcePositionVariance;
    double lifespan = 1, lifespanVariance = 0;
    double angle = 0, angleVariance = 0;
    double speed = 0, speedVariance = 0;
    Point gravity;
    double radialAcceleration = 0, radialAccelerationVariance = 0;
    double tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    double maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    double rotatePerSecond = 0, rotatePerSecondVariance = 0;
    double startSize = 10, startSizeVariance = 0, endSize = 10, endSizeVariance = 0;
    double rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    ColorRgba startColor, startColorVariance{0, 0, 0, 0}, endColor, endColorVariance{0, 0, 0, 0};
    int maxParticles = 100;
    /// Seconds to emit for; negative emits until stopped.
    double duration = -1;
    /// The file's blend factors, as the nearest of our modes.
    BlendMode blendMode = BlendMode::Normal;

    /// Reads a description; a document that is not one is logged and gives nothing.
    static std::optional<ParticleConfig> parse(const std::string& xml);
};

}  // namespace platform::gpu

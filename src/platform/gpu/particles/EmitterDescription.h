#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::gpu::particles {

/// How particles move: freely under gravity and accelerations, or on circles round the
/// emitter.
enum class EmitterType { Gravity = 0, Radial = 1 };

/// Blend factors of the particles' quads; the values are the GL ones, which the description
/// files carry and the renderer passes on.
enum class BlendFactor : uint32_t {
    Zero = 0,
    One = 1,
    SourceColor = 0x0300,
    OneMinusSourceColor = 0x0301,
    SourceAlpha = 0x0302,
    OneMinusSourceAlpha = 0x0303,
    DestinationAlpha = 0x0304,
    OneMinusDestinationAlpha = 0x0305,
    DestinationColor = 0x0306,
    OneMinusDestinationColor = 0x0307,
};

/// A colour, or a colour's variance, with channels from 0 to 1.
struct ColorRgba {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double alpha = 0.0;

    bool operator==(const ColorRgba&) const = default;
};

/// Everything that shapes a particle effect, as read from an emitter description (the .pex
/// XML format). Positions are in the display's units with y pointing down; angles are degrees
/// clockwise from the x axis; times are seconds. A variance v spreads a value evenly over
/// value ± v. Any field may change while the effect runs.
struct EmitterDescription {
    EmitterType emitterType = EmitterType::Gravity;
    double emitterX = 0.0;
    double emitterY = 0.0;
    double emitterXVariance = 0.0;
    double emitterYVariance = 0.0;
    /// The most particles any effect keeps alive at once; a larger maxParticles is capped.
    static constexpr int32_t kParticleLimit = 10000;

    int32_t maxParticles = 0;
    double lifespan = 0.0;
    double lifespanVariance = 0.0;
    double startSize = 0.0;
    double startSizeVariance = 0.0;
    double endSize = 0.0;
    double endSizeVariance = 0.0;
    double emitAngle = 0.0;
    double emitAngleVariance = 0.0;
    double startRotation = 0.0;
    double startRotationVariance = 0.0;
    double endRotation = 0.0;
    double endRotationVariance = 0.0;

    // Gravity emitters.
    double speed = 0.0;
    double speedVariance = 0.0;
    double gravityX = 0.0;
    double gravityY = 0.0;
    /// Along the line from the emitter to the particle; negative pulls towards the emitter.
    double radialAcceleration = 0.0;
    double radialAccelerationVariance = 0.0;
    /// At right angles to that line.
    double tangentialAcceleration = 0.0;
    double tangentialAccelerationVariance = 0.0;

    // Radial emitters: particles start at maxRadius and reach minRadius at the end of
    // their life, turning by rotatePerSecond degrees a second.
    double maxRadius = 0.0;
    double maxRadiusVariance = 0.0;
    double minRadius = 0.0;
    double minRadiusVariance = 0.0;
    double rotatePerSecond = 0.0;
    double rotatePerSecondVariance = 0.0;

    ColorRgba startColor;
    ColorRgba startColorVariance;
    ColorRgba endColor;
    ColorRgba endColorVariance;

    BlendFactor blendFactorSource = BlendFactor::One;
    BlendFactor blendFactorDestination = BlendFactor::OneMinusSourceAlpha;
    /// The emission time the description names; negative for emission without end.
    double duration = -1.0;
    /// The file name of the particle texture.
    std::string textureName;

    /// Reads an emitter description. What is malformed or missing keeps the defaults above,
    /// with one log line naming it; embedded texture pictures are not decoded.
    static EmitterDescription fromXml(std::string_view xml);

    /// How many particles may live at once: maxParticles within 0..kParticleLimit.
    int32_t particleLimit() const;
    /// Particles emitted a second: as many as can live at once over one lifespan.
    double emissionRate() const;

    bool operator==(const EmitterDescription&) const = default;
};

}  // namespace platform::gpu::particles

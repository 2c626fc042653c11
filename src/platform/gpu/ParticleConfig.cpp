/*
 * Reads an emitter description from XML into a ParticleConfig. parse loads the text, takes the
 * root element and fills the fields through small lookup helpers that find a direct child by name
 * and fall back to a default when it is absent. Angles become radians here, so the simulation can
 * use them as they are. Limits that later divisions and allocations rely on are applied here as
 * well.
 */
#include "platform/gpu/ParticleConfig.h"

#include <pugixml.hpp>

#include <algorithm>
#include <numbers>

#include "platform/runtime/Log.h"

namespace platform::gpu {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
// GL blend factors as the files write them.
constexpr int kOne = 1;
constexpr int kSrcAlpha = 770;

/// Looks an element up by name without regard to case: files spell some names differently
/// (finishParticleSizeVariance is written with a capital F by some tools).
pugi::xml_node child(pugi::xml_node root, const char* name) {
    for (pugi::xml_node n : root.children())
        if (std::equal(std::string_view(n.name()).begin(), std::string_view(n.name()).end(),
                       std::string_view(name).begin(), std::string_view(name).end(),
                       [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
            return n;
    // A null node, on which pugixml's attribute lookups give their defaults, so callers can read
    // from it without a check.
    return {};
}

// The fallback serves both a missing element and an element without a value attribute.
double value(pugi::xml_node root, const char* name, double fallback) {
    pugi::xml_node n = child(root, name);
    return n ? n.attribute("value").as_double(fallback) : fallback;
}

Point point(pugi::xml_node root, const char* name) {
    pugi::xml_node n = child(root, name);
    return {n.attribute("x").as_double(), n.attribute("y").as_double()};
}

// The fallback replaces a missing element as a whole; within an element that is present, a missing
// channel reads as 0, so red="1" alone gives alpha 0.
ColorRgba color(pugi::xml_node root, const char* name, ColorRgba fallback) {
    pugi::xml_node n = child(root, name);
    if (!n)
        return fallback;
    return {n.attribute("red").as_double(), n.attribute("green").as_double(),
            n.attribute("blue").as_double(), n.attribute("alpha").as_double()};
}

}  // namespace

// The root's name is not looked at: any well-formed document gives a description, with defaults
// for what it lacks.
std::optional<ParticleConfig> ParticleConfig::parse(const std::string& xml) {
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str()) || !doc.document_element()) {
        runtime::Log::debug("ParticleConfig: unreadable emitter description");
        return std::nullopt;
    }
    pugi::xml_node r = doc.document_element();
    ParticleConfig c;
    // Any value but 1, or none, means Gravity.
    c.emitterType = value(r, "emitterType", 0) == 1 ? EmitterType::Radial : EmitterType::Gravity;
    c.sourcePositionVariance = point(r, "sourcePositionVariance");
    // Kept above zero because the emission interval is derived from it: 2 s for 100 particles is
    // one every 0.02 s.
    c.lifespan = std::max(0.01, value(r, "particleLifeSpan", 1));
    c.lifespanVariance = value(r, "particleLifespanVariance", 0);
    // 90 in the file becomes about 1.571 here.
    c.angle = value(r, "angle", 0) * kRadiansPerDegree;
    c.angleVariance = value(r, "angleVariance", 0) * kRadiansPerDegree;
    c.speed = value(r, "speed", 0);
    c.speedVariance = value(r, "speedVariance", 0);
    c.gravity = point(r, "gravity");
    c.radialAcceleration = value(r, "radialAcceleration", 0);
    // The strings are the file's element names, which differ from some fields; a misspelt one
    // raises no error and silently yields the fallback.
    c.radialAccelerationVariance = value(r, "radialAccelVariance", 0);
    c.tangentialAcceleration = value(r, "tangentialAcceleration", 0);
    c.tangentialAccelerationVariance = value(r, "tangentialAccelVariance", 0);
    c.maxRadius = value(r, "maxRadius", 0);
    c.maxRadiusVariance = value(r, "maxRadiusVariance", 0);
    c.minRadius = value(r, "minRadius", 0);
    c.minRadiusVariance = value(r, "minRadiusVariance", 0);
    c.rotatePerSecond = value(r, "rotatePerSecond", 0) * kRadiansPerDegree;
    c.rotatePerSecondVariance = value(r, "rotatePerSecondVariance", 0) * kRadiansPerDegree;
    c.startSize = value(r, "startParticleSize", 10);
    c.startSizeVariance = value(r, "startParticleSizeVariance", 0);
    c.endSize = value(r, "finishParticleSize", 10);
    c.endSizeVariance = value(r, "finishParticleSizeVariance", 0);
    c.rotationStart = value(r, "rotationStart", 0) * kRadiansPerDegree;
    c.rotationStartVariance = value(r, "rotationStartVariance", 0) * kRadiansPerDegree;
    c.rotationEnd = value(r, "rotationEnd", 0) * kRadiansPerDegree;
    c.rotationEndVariance = value(r, "rotationEndVariance", 0) * kRadiansPerDegree;
    c.startColor = color(r, "startColor", {});
    // Zeros are passed explicitly because a default ColorRgba is opaque white, which as a variance
    // would scatter the channels widely.
    c.startColorVariance = color(r, "startColorVariance", {0, 0, 0, 0});
    c.endColor = color(r, "finishColor", {});
    c.endColorVariance = color(r, "finishColorVariance", {0, 0, 0, 0});
    // Bounded so that a hostile file cannot make the system allocate without end.
    c.maxParticles = static_cast<int>(std::clamp(value(r, "maxParticles", 100), 0.0, 10000.0));
    c.duration = value(r, "duration", -1);
    int src = static_cast<int>(value(r, "blendFuncSource", kOne));
    int dst = static_cast<int>(value(r, "blendFuncDestination", 771));
    // Add needs destination 1 with source 1 or 770; other pairs, such as 770 with 771, become
    // Normal, as do the defaults 1 and 771.
    c.blendMode =
        dst == kOne && (src == kOne || src == kSrcAlpha) ? BlendMode::Add : BlendMode::Normal;
    return c;
}

}  // namespace platform::gpu

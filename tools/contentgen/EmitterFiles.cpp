/*
 * Turns a table of emitter settings into particle description XML, one .pex file for each row.
 * describe builds the document from the row's own values and from constants shared by all rows,
 * while value and colour format single elements. A change to one effect belongs in the table; a
 * change to a constant in describe reaches all of the files.
 */
#include "EmitterFiles.h"

#include <cstdio>
#include <string>

#include "XmlFile.h"

namespace contentgen {

namespace {

// The table fills these fields by position, so swapping two numbers still compiles but changes
// what the row means. A variance spreads a value both ways: particle2 starts at size 18 with a
// variance of 8, so its particles begin between 10 and 26.
struct Emitter {
    const char* name;
    const char* texture;
    int maxParticles;
    double life, lifeVariance;
    double speed, speedVariance, angle, angleVariance;
    double gravityY, radialAccel;
    double startSize, startSizeVariance, finishSize, finishSizeVariance;
    // A duration of -1 keeps the emitter running until it is stopped; in the table only implosion
    // has a limit, 0.6 seconds.
    double duration;
    const char* startColour;   // r g b a
    const char* finishColour;  // r g b a
    int blendDestination;      // 1: additive, 771: ordinary alpha
};

// Sizes are at a 480-wide design; the game multiplies them by its layout scale.
constexpr Emitter kEmitters[] = {
    {"particle2", "particle.png", 120, 0.6, 0.3, 60, 30, 270, 360, 0, 0, 18, 8, 4, 3, -1,
     "1 1 0.75 1", "1 0.85 0.3 0", 1},
    {"intro", "particle.png", 300, 1.0, 0.4, 90, 40, 180, 40, 40, 0, 26, 10, 6, 4, -1,
     "1 0.9 0.5 1", "1 0.5 0.2 0", 1},
    {"hint", "particle.png", 80, 1.2, 0.4, 40, 20, 270, 360, 0, -60, 22, 8, 6, 3, -1, "0.6 0.9 1 1",
     "0.3 0.6 1 0", 1},
    {"implosion", "starParticle.png", 150, 0.8, 0.3, 220, 60, 0, 360, 0, -300, 24, 10, 4, 2, 0.6,
     "1 0.95 0.6 1", "1 0.7 0.2 0", 1},
    {"menu_particle", "particle.png", 60, 1.4, 0.5, 20, 10, 270, 360, -10, 0, 14, 6, 2, 2, -1,
     "1 1 0.85 0.9", "1 0.9 0.5 0", 1},
};

// The string must hold four numbers separated by blanks, since all four are printed.
std::string colour(const char* tag, const char* rgba) {
    double r, g, b, a;
    std::sscanf(rgba, "%lf %lf %lf %lf", &r, &g, &b, &a);
    char buf[160];
    std::snprintf(buf, sizeof buf, "<%s red=\"%g\" green=\"%g\" blue=\"%g\" alpha=\"%g\"/>", tag, r,
                  g, b, a);
    return buf;
}

std::string value(const char* tag, double v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "<%s value=\"%g\"/>", tag, v);
    return buf;
}

std::string describe(const Emitter& e) {
    std::string s = "<particleEmitterConfig>";
    s += std::string("<texture name=\"") + e.texture + "\"/>";
    s += "<sourcePosition x=\"0\" y=\"0\"/><sourcePositionVariance x=\"10\" y=\"10\"/>";
    s += value("speed", e.speed) + value("speedVariance", e.speedVariance);
    s += value("particleLifeSpan", e.life) + value("particleLifespanVariance", e.lifeVariance);
    s += value("angle", e.angle) + value("angleVariance", e.angleVariance);
    // The cast drops any fraction and makes to_string print 40 instead of 40.000000.
    s += "<gravity x=\"0\" y=\"" + std::to_string(static_cast<int>(e.gravityY)) + "\"/>";
    s += value("radialAcceleration", e.radialAccel) + value("radialAccelVariance", 0);
    s += value("tangentialAcceleration", 0) + value("tangentialAccelVariance", 0);
    s += colour("startColor", e.startColour) + colour("startColorVariance", "0.1 0.1 0.1 0");
    s += colour("finishColor", e.finishColour) + colour("finishColorVariance", "0 0 0 0");
    s += value("maxParticles", e.maxParticles);
    s += value("startParticleSize", e.startSize) +
         value("startParticleSizeVariance", e.startSizeVariance);
    // XML names are case-sensitive, so changing the capital F of the variance tag would write a
    // different element.
    s += value("finishParticleSize", e.finishSize) +
         value("FinishParticleSizeVariance", e.finishSizeVariance);
    s += value("duration", e.duration) + value("emitterType", 0);
    s += value("maxRadius", 100) + value("maxRadiusVariance", 0) + value("minRadius", 0) +
         value("minRadiusVariance", 0);
    s += value("rotatePerSecond", 0) + value("rotatePerSecondVariance", 0);
    s += value("blendFuncSource", 770) + value("blendFuncDestination", e.blendDestination);
    s += value("rotationStart", 0) + value("rotationStartVariance", 180);
    s += value("rotationEnd", 0) + value("rotationEndVariance", 180);
    return s + "</particleEmitterConfig>";
}

}  // namespace

void EmitterFiles::write(const std::filesystem::path& folder) {
    for (const auto& e : kEmitters)
        saveXmlText(describe(e), folder / (std::string(e.name) + ".pex"));
}

}  // namespace contentgen

/*
 * Feeds XML text to EmitterDescription::fromXml and compares the result with a description built
 * by hand, so that a misread field shows as an inequality. Where messages matter, a LogCapture is
 * set up before the parse, and its lines are often counted as well as searched, because several
 * problems must share one line. kFull is both the complete sample and the base text in which the
 * last test swaps single elements. Bad input here is met with defaults, a capped number or the
 * value as written, together with a log line.
 */
#include "platform/gpu/particles/EmitterDescription.h"

#include <gtest/gtest.h>

#include "platform/runtime/Log.h"

using namespace platform::gpu::particles;
using platform::runtime::LogCapture;

namespace {
// Every field of the format, each with its own value; two names spelled as some files do.
const char* kFull = R"(<?xml version="1.0"?>
<particleEmitterConfig>
  <texture name="sparkle.png"/>
  <sourcePosition x="160.5" y="240.25"/>
  <sourcePositionVariance x="12" y="7"/>
  <speed value="90"/>
  <speedVariance value="30"/>
  <particleLifeSpan value="1.5"/>
  <particleLifespanVariance value="0.25"/>
  <angle value="270"/>
  <angleVariance value="45"/>
  <gravity x="-3" y="120"/>
  <radialAcceleration value="-120"/>
  <tangentialAcceleration value="15"/>
  <radialAccelVariance value="4"/>
  <tangentialAccelVariance value="5"/>
  <startColor red="1" green="0.75" blue="0.5" alpha="1"/>
  <startColorVariance red="0.1" green="0.2" blue="0.3" alpha="0.4"/>
  <finishColor red="0.25" green="0.5" blue="1" alpha="0"/>
  <finishColorVariance red="0.01" green="0.02" blue="0.03" alpha="0.04"/>
  <maxParticles value="250"/>
  <startParticleSize value="32"/>
  <startParticleSizeVariance value="8"/>
  <finishParticleSize value="4"/>
  <FinishParticleSizeVariance value="2"/>
  <duration value="-1.00"/>
  <emitterType value="1"/>
  <maxRadius value="100"/>
  <maxRadiusVariance value="10"/>
  <minRadius value="20"/>
  <minRadiusVariance value="3"/>
  <rotatePerSecond value="180"/>
  <rotatePerSecondVariance value="18"/>
  <blendFuncSource value="774"/>
  <blendFuncDestination value="772"/>
  <rotationStart value="11"/>
  <rotationStartVariance value="12"/>
  <rotationEnd value="13"/>
  <rotationEndVariance value="14"/>
</particleEmitterConfig>)";
}  // namespace

TEST(EmitterDescription, ReadsEveryFieldOfTheFormat) {
    LogCapture log;
    auto d = EmitterDescription::fromXml(kFull);
    // A silent log shows that no field was taken for missing, so the differing capitals in
    // particleLifespanVariance and FinishParticleSizeVariance were accepted too.
    EXPECT_TRUE(log.lines().empty());

    // Built without the parser, because the element names differ from the members: sourcePosition
    // fills emitterX and emitterY, angle fills emitAngle, and the finish elements fill the end
    // members.
    EmitterDescription e;
    e.textureName = "sparkle.png";
    e.emitterX = 160.5;
    e.emitterY = 240.25;
    e.emitterXVariance = 12;
    e.emitterYVariance = 7;
    e.speed = 90;
    e.speedVariance = 30;
    e.lifespan = 1.5;
    e.lifespanVariance = 0.25;
    e.emitAngle = 270;
    e.emitAngleVariance = 45;
    e.gravityX = -3;
    e.gravityY = 120;
    e.radialAcceleration = -120;
    e.tangentialAcceleration = 15;
    e.radialAccelerationVariance = 4;
    e.tangentialAccelerationVariance = 5;
    e.startColor = {1, 0.75, 0.5, 1};
    e.startColorVariance = {0.1, 0.2, 0.3, 0.4};
    e.endColor = {0.25, 0.5, 1, 0};
    e.endColorVariance = {0.01, 0.02, 0.03, 0.04};
    e.maxParticles = 250;
    e.startSize = 32;
    e.startSizeVariance = 8;
    e.endSize = 4;
    e.endSizeVariance = 2;
    e.duration = -1;
    e.emitterType = EmitterType::Radial;
    e.maxRadius = 100;
    e.maxRadiusVariance = 10;
    e.minRadius = 20;
    e.minRadiusVariance = 3;
    e.rotatePerSecond = 180;
    e.rotatePerSecondVariance = 18;
    // 774 is 0x0306 and 772 is 0x0304, the OpenGL numbers for these two factors.
    e.blendFactorSource = BlendFactor::DestinationColor;
    e.blendFactorDestination = BlendFactor::DestinationAlpha;
    e.startRotation = 11;
    e.startRotationVariance = 12;
    e.endRotation = 13;
    e.endRotationVariance = 14;
    EXPECT_EQ(d, e);
    // About 166.7 particles a second. The lifespan variance of 0.25 plays no part in the rate.
    EXPECT_DOUBLE_EQ(d.emissionRate(), 250 / 1.5);
}

TEST(EmitterDescription, MissingFieldsKeepTheirDefaultsWithOneLogLine) {
    LogCapture log;
    auto d = EmitterDescription::fromXml(
        R"(<particleEmitterConfig><maxParticles value="50"/></particleEmitterConfig>)");
    EmitterDescription e;
    e.maxParticles = 50;
    EXPECT_EQ(d, e);
    // These three lines pin the default values themselves. The comparison above would still hold
    // if a default changed, since both sides would change with it.
    EXPECT_EQ(d.blendFactorSource, BlendFactor::One);
    EXPECT_EQ(d.blendFactorDestination, BlendFactor::OneMinusSourceAlpha);
    EXPECT_EQ(d.duration, -1.0);
    // All the missing fields are gathered into one line; the checks below look for a few of their
    // names in it, and for the absence of the one field that was given.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("particleLifeSpan.value"));
    EXPECT_TRUE(log.contains("startColor.red"));
    EXPECT_TRUE(log.contains("texture"));
    EXPECT_FALSE(log.contains("maxParticles"));
}

TEST(EmitterDescription, WhatIsNoDescriptionGivesTheDefaults) {
    // In turn: nothing, plain text, a root that is never closed, a wrong root name, and an inner
    // element that is never closed.
    for (const char* xml : {"", "not xml at all", "<particleEmitterConfig>",
                            "<otherConfig><maxParticles value=\"5\"/></otherConfig>",
                            "<particleEmitterConfig><speed value=\"1\"></particleEmitterConfig>"}) {
        LogCapture log;
        // All or nothing: the maxParticles of 5 under the wrong root is not taken, nor is the
        // speed of 1 that stands before the syntax error in the last text.
        EXPECT_EQ(EmitterDescription::fromXml(xml), EmitterDescription{}) << xml;
        // One line for the whole failure, not a second one listing every field as missing.
        EXPECT_EQ(log.lines().size(), 1u) << xml;
    }
}

TEST(EmitterDescription, UnusableValuesKeepTheirDefaults) {
    struct Case {
        const char* element;
        const char* logged;
    };
    // Each case fails in its own way: a word, a number that is not finite, one that overflows a
    // double, a decimal comma, two codes outside the known sets, and an empty string.
    const Case cases[] = {
        {R"(<maxParticles value="lots"/>)", "maxParticles.value"},
        {R"(<speed value="nan"/>)", "speed.value"},
        {R"(<angle value="1e999"/>)", "angle.value"},
        {R"(<gravity x="1,5" y="2"/>)", "gravity.x"},
        {R"(<emitterType value="7"/>)", "emitterType"},
        {R"(<blendFuncSource value="5"/>)", "blendFuncSource"},
        {R"(<startColor red="" green="1" blue="1" alpha="1"/>)", "startColor.red"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        auto d = EmitterDescription::fromXml(std::string("<particleEmitterConfig>") + c.element +
                                             "</particleEmitterConfig>");
        // The same checks serve every case, because a field the case does not mention has its
        // default anyway and the one it does mention must fall back to it.
        EXPECT_EQ(d.maxParticles, 0) << c.element;
        EXPECT_EQ(d.speed, 0.0) << c.element;
        EXPECT_EQ(d.emitAngle, 0.0) << c.element;
        EXPECT_EQ(d.gravityX, 0.0) << c.element;
        EXPECT_EQ(d.emitterType, EmitterType::Gravity) << c.element;
        EXPECT_EQ(d.blendFactorSource, BlendFactor::One) << c.element;
        EXPECT_EQ(d.startColor.red, 0.0) << c.element;
        // Lines are not counted here, since the elements left out of this short document are
        // reported as well.
        EXPECT_TRUE(log.contains(c.logged)) << c.element;
    }
}

TEST(EmitterDescription, NumbersAreReadLeniently) {
    auto d = EmitterDescription::fromXml(
        R"(<particleEmitterConfig>
             <speed value=" +12.5 "/><maxParticles value="1e3"/><duration value="0.50"/>
           </particleEmitterConfig>)");
    // The spaces around the number and the plus sign are both accepted.
    EXPECT_EQ(d.speed, 12.5);
    // A whole-number field also takes exponent notation: 1e3 gives 1000.
    EXPECT_EQ(d.maxParticles, 1000);
    EXPECT_EQ(d.duration, 0.5);
}

TEST(EmitterDescription, AnEmbeddedTexturePictureIsIgnoredWithALogLine) {
    LogCapture log;
    auto d = EmitterDescription::fromXml(
        R"(<particleEmitterConfig><texture name="p.png" data="H4sIAAAAAAAAA"/></particleEmitterConfig>)");
    // The picture data is dropped, but the name beside it is still used.
    EXPECT_EQ(d.textureName, "p.png");
    EXPECT_TRUE(log.contains("embedded texture picture"));
}

TEST(EmitterDescription, EmissionRateIsMaxParticlesOverLifespan) {
    EmitterDescription d;
    d.maxParticles = 20;
    d.lifespan = 2;
    EXPECT_DOUBLE_EQ(d.emissionRate(), 10.0);
    // A lifespan of zero gives a rate of zero instead of a division by zero.
    d.lifespan = 0;
    EXPECT_EQ(d.emissionRate(), 0.0);
    d.lifespan = 1;
    d.maxParticles = -4;
    // -4 over 1 would be -4 a second; the rate never drops below zero here.
    EXPECT_EQ(d.emissionRate(), 0.0);
}

TEST(EmitterDescription, AHugeMaxParticlesIsCappedWithOneLine) {
    // 1e30 is too large even for a 64-bit integer, so the cap has to come before the number is
    // narrowed.
    for (const char* value : {"10000000", "1e30"}) {
        LogCapture log;
        auto d = EmitterDescription::fromXml(std::string(R"(<particleEmitterConfig>
            <maxParticles value=")") + value +
                                             R"("/><particleLifeSpan value="1"/>
            </particleEmitterConfig>)");
        EXPECT_EQ(d.maxParticles, EmitterDescription::kParticleLimit) << value;
        // With a lifespan of one second the rate equals the maximum, which shows that it is worked
        // out from the capped number.
        EXPECT_EQ(d.emissionRate(), EmitterDescription::kParticleLimit) << value;
        // The space after the name tells this message from those that say maxParticles.value.
        EXPECT_TRUE(log.contains("maxParticles ") && log.contains("capped")) << value;
    }
}

// Values the format allows but no emitter can use are read as they stand, each said once.
TEST(EmitterDescription, ValuesNoEmitterCanUseAreSaid) {
    // An element of kFull, what replaces it, and text the log must then contain.
    struct Case {
        const char* from;
        const char* to;
        const char* logged;
    };
    const Case cases[] = {
        {R"(<maxParticles value="250"/>)", R"(<maxParticles value="-5"/>)",
         "maxParticles -5 is negative; no particle is emitted"},
        {R"(<particleLifeSpan value="1.5"/>)", R"(<particleLifeSpan value="-1.5"/>)",
         "particleLifeSpan -1.5 is negative; no particle is emitted"},
        {R"(<texture name="sparkle.png"/>)", R"(<texture name="../../secret.png"/>)",
         "the texture name \"../../secret.png\" reaches outside the texture's folder"},
        {R"(<texture name="sparkle.png"/>)", R"(<texture name="/etc/secret.png"/>)",
         "reaches outside the texture's folder"},
        {R"(<texture name="sparkle.png"/>)", R"(<texture name="sparkle.png" data="%%not*base64"/>)",
         "the embedded texture picture of \"sparkle.png\" is not base64; it is ignored"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        std::string xml = kFull;
        // The from text must match kFull letter for letter. If it did not, find would return npos
        // and replace would throw std::out_of_range.
        xml.replace(xml.find(c.from), std::string(c.from).size(), c.to);
        LogCapture log;
        auto d = EmitterDescription::fromXml(xml);
        // Unedited, kFull logs nothing, so this single line comes from the replaced element.
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_EQ(d.speed, 90.0) << "the other fields are read";
    }
}

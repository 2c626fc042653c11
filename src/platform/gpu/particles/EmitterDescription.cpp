/*
 * Turns emitter XML into a description and derives the particle limit and emission rate from it.
 * The reader indexes the root's child elements by lower-cased name; each read then looks up one
 * element, parses its attributes and overwrites a field only on success, so a failed read leaves
 * the default standing. Failures gather in the reader and are logged together once the last field
 * is read. The limit and rate are worked out at each call, so they follow later changes to the
 * fields.
 */
#include "platform/gpu/particles/EmitterDescription.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/runtime/Log.h"

namespace platform::gpu::particles {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    // The lambda takes an unsigned char because tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Accepts a number only if it fills the whole text apart from outer white space: " +1.5 " gives
// 1.5, while "1.5px" and an empty text give nothing. The result does not depend on the locale, as
// from_chars ignores it.
std::optional<double> parseNumber(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    // from_chars accepts a minus sign but no plus sign, so the plus is dropped first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Three cases fail here: no number or one out of range, characters left over after it, and the
    // words for infinity and NaN, which from_chars does parse.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Stream formatting drops trailing zeros: -0.5 is logged as -0.5, where std::to_string would give
// -0.500000.
std::string shown(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Tests for a leading slash of either kind, then compares each segment between slashes with "..":
// "a/../b.png" matches, but "a..b.png" does not, since the dots are only part of a segment.
bool leavesItsFolder(const std::string& name) {
    if (name.starts_with("/") || name.starts_with("\\"))
        return true;
    size_t start = 0;
    while (true) {
        const size_t end = name.find_first_of("/\\", start);
        // For the last segment end is npos, and substr cuts the huge length down to what is left,
        // so that segment is compared before the loop ends.
        if (name.substr(start, end - start) == "..")
            return true;
        if (end == std::string::npos)
            return false;
        start = end + 1;
    }
}

// Checks the form only and decodes nothing. White space is skipped, so wrapped lines pass; padding
// may only come last, and digits plus padding must make groups of four: "AAA=" passes, "AAA" and
// "AA=A" do not.
bool isBase64(const std::string& text) {
    size_t digits = 0, padding = 0;
    for (unsigned char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        if (padding > 0 || !(std::isalnum(c) || c == '+' || c == '/'))
            return false;
        ++digits;
    }
    return padding <= 2 && (digits + padding) % 4 == 0;
}

// Element names are matched without regard to case: files in the wild spell a few of them
// with a capital first letter.
class Reader {
public:
    // Text and comments between elements are skipped, and emplace keeps the first of several
    // elements with the same name. The stored nodes are handles into the parsed document, which
    // must outlive the reader.
    explicit Reader(const pugi::xml_node& root) {
        for (auto child : root.children()) {
            if (child.type() == pugi::node_element)
                elements_.emplace(lower(child.name()), child);
        }
    }

    void number(const char* name, double& out) { attribute(name, "value", out); }

    // Reads through a double, which holds every int32_t exactly, so a default survives a failed
    // read unchanged. Fractions are cut towards zero: 2.9 gives 2.
    void integer(const char* name, int32_t& out) {
        double v = out;
        attribute(name, "value", v);
        constexpr double lo = std::numeric_limits<int32_t>::min();
        constexpr double hi = std::numeric_limits<int32_t>::max();
        // Clamping comes before the cast because converting an out-of-range double is undefined;
        // 1e12 becomes 2147483647.
        out = static_cast<int32_t>(std::clamp(std::trunc(v), lo, hi));
    }

    // The coordinates are read separately, so a missing y keeps its default while x is still
    // taken.
    void point(const char* name, double& x, double& y) {
        attribute(name, "x", x);
        attribute(name, "y", y);
    }

    // Each channel can fall back alone, and values outside 0 to 1 are stored as read.
    void color(const char* name, ColorRgba& c) {
        attribute(name, "red", c.red);
        attribute(name, "green", c.green);
        attribute(name, "blue", c.blue);
        attribute(name, "alpha", c.alpha);
    }

    void blend(const char* name, BlendFactor& out) {
        // -1 stands for nothing read, a case that attribute has already noted, so only a number
        // outside the table is noted below.
        double v = -1;
        attribute(name, "value", v);
        static const BlendFactor known[] = {
            BlendFactor::Zero,
            BlendFactor::One,
            BlendFactor::SourceColor,
            BlendFactor::OneMinusSourceColor,
            BlendFactor::SourceAlpha,
            BlendFactor::OneMinusSourceAlpha,
            BlendFactor::DestinationAlpha,
            BlendFactor::OneMinusDestinationAlpha,
            BlendFactor::DestinationColor,
            BlendFactor::OneMinusDestinationColor,
        };
        // Comparing as doubles needs no cast of an unchecked number: 770 equals 0x0302 and selects
        // SourceAlpha, while 770.5 matches nothing.
        for (auto f : known) {
            if (static_cast<double>(f) == v) {
                out = f;
                return;
            }
        }
        if (v != -1)
            unusable(name);
    }

    void emitterType(const char* name, EmitterType& out) {
        double v = -1;
        attribute(name, "value", v);
        // The value is checked before the cast, so the enum never receives anything but its two
        // named values here.
        if (v == 0 || v == 1)
            out = static_cast<EmitterType>(static_cast<int>(v));
        else if (v != -1)
            unusable(name);
    }

    void texture(std::string& name) {
        auto it = elements_.find("texture");
        if (it == elements_.end() || !it->second.attribute("name")) {
            unusable("texture");
            return;
        }
        name = it->second.attribute("name").value();
        if (leavesItsFolder(name))
            runtime::Log::debug("EmitterDescription: the texture name \"" + name +
                                "\" reaches outside the texture's folder");
        // A missing data attribute reads as an empty string in pugixml, so files without an
        // embedded picture log nothing here.
        const std::string data = it->second.attribute("data").value();
        if (!data.empty())
            runtime::Log::debug("EmitterDescription: the embedded texture picture of \"" + name +
                                (isBase64(data) ? "\" is not decoded; it is ignored"
                                                : "\" is not base64; it is ignored"));
    }

    void logProblems() const {
        if (problems_.empty())
            return;
        std::string line = "EmitterDescription: missing or unusable, defaults used:";
        for (const auto& p : problems_)
            line += " " + p;
        runtime::Log::debug(line);
    }

private:
    // The numeric reads all come through here. The element name is lower-cased to match the index,
    // but the attribute name must match exactly. On failure out is left alone and the pair is
    // noted, for instance as "gravity.x".
    void attribute(const char* name, const char* attr, double& out) {
        auto it = elements_.find(lower(name));
        auto a = it == elements_.end() ? pugi::xml_attribute() : it->second.attribute(attr);
        auto v = a ? parseNumber(a.value()) : std::nullopt;
        if (v)
            out = *v;
        else
            unusable(std::string(name) + "." + attr);
    }

    void unusable(std::string what) {
        // Names stay in the order they were met, each listed once.
        if (std::find(problems_.begin(), problems_.end(), what) == problems_.end())
            problems_.push_back(std::move(what));
    }

    // Keys are lower-cased, so lookups must use lower-case names.
    std::map<std::string, pugi::xml_node> elements_;
    std::vector<std::string> problems_;
};

}  // namespace

EmitterDescription EmitterDescription::fromXml(std::string_view xml) {
    EmitterDescription d;
    pugi::xml_document doc;
    auto parsed = doc.load_buffer(xml.data(), xml.size());
    auto root = doc.document_element();
    // A failed parse may still leave part of a tree, so the parse result counts as well as the
    // root's name. An empty document has a root with an empty name and also ends here.
    if (!parsed || lower(root.name()) != "particleemitterconfig") {
        runtime::Log::debug(std::string("EmitterDescription: not an emitter description (") +
                            (parsed ? "no particleEmitterConfig element" : parsed.description()) +
                            "); defaults used");
        return d;
    }
    Reader r(root);
    r.texture(d.textureName);
    r.emitterType("emitterType", d.emitterType);
    r.point("sourcePosition", d.emitterX, d.emitterY);
    r.point("sourcePositionVariance", d.emitterXVariance, d.emitterYVariance);
    r.integer("maxParticles", d.maxParticles);
    if (d.maxParticles > kParticleLimit) {
        runtime::Log::debug("EmitterDescription: maxParticles " + std::to_string(d.maxParticles) +
                            " is more than " + std::to_string(kParticleLimit) + "; capped");
        d.maxParticles = kParticleLimit;
    }
    // The negative number stays in the field; particleLimit turns it into 0 when asked, which
    // makes the emission rate 0 too.
    if (d.maxParticles < 0)
        runtime::Log::debug("EmitterDescription: maxParticles " + std::to_string(d.maxParticles) +
                            " is negative; no particle is emitted");
    r.number("particleLifeSpan", d.lifespan);
    if (d.lifespan < 0)
        runtime::Log::debug("EmitterDescription: particleLifeSpan " + shown(d.lifespan) +
                            " is negative; no particle is emitted");
    r.number("particleLifespanVariance", d.lifespanVariance);
    r.number("startParticleSize", d.startSize);
    r.number("startParticleSizeVariance", d.startSizeVariance);
    // These strings are the file format's own spellings, which differ from the field names:
    // "finish" fills the end fields, and "radialAccelVariance" below is shortened. Changing one
    // would silently leave its field at the default apart from the log line.
    r.number("finishParticleSize", d.endSize);
    r.number("finishParticleSizeVariance", d.endSizeVariance);
    r.number("angle", d.emitAngle);
    r.number("angleVariance", d.emitAngleVariance);
    r.number("rotationStart", d.startRotation);
    r.number("rotationStartVariance", d.startRotationVariance);
    r.number("rotationEnd", d.endRotation);
    r.number("rotationEndVariance", d.endRotationVariance);
    r.number("speed", d.speed);
    r.number("speedVariance", d.speedVariance);
    r.point("gravity", d.gravityX, d.gravityY);
    r.number("radialAcceleration", d.radialAcceleration);
    r.number("radialAccelVariance", d.radialAccelerationVariance);
    r.number("tangentialAcceleration", d.tangentialAcceleration);
    r.number("tangentialAccelVariance", d.tangentialAccelerationVariance);
    r.number("maxRadius", d.maxRadius);
    r.number("maxRadiusVariance", d.maxRadiusVariance);
    r.number("minRadius", d.minRadius);
    r.number("minRadiusVariance", d.minRadiusVariance);
    r.number("rotatePerSecond", d.rotatePerSecond);
    r.number("rotatePerSecondVariance", d.rotatePerSecondVariance);
    r.color("startColor", d.startColor);
    r.color("startColorVariance", d.startColorVariance);
    r.color("finishColor", d.endColor);
    r.color("finishColorVariance", d.endColorVariance);
    r.blend("blendFuncSource", d.blendFactorSource);
    r.blend("blendFuncDestination", d.blendFactorDestination);
    r.number("duration", d.duration);
    // Must follow the last read, or later failures would go unlogged.
    r.logProblems();
    return d;
}

// Clamps again although fromXml caps, because the field can be changed afterwards: 20000 gives
// 10000 and -5 gives 0.
int32_t EmitterDescription::particleLimit() const {
    return std::clamp(maxParticles, 0, kParticleLimit);
}

double EmitterDescription::emissionRate() const {
    // Written as a negated test so that a NaN lifespan also yields 0, as do zero and negative
    // ones, before the division.
    if (!(lifespan > 0) || particleLimit() == 0)
        return 0.0;
    // With 500 particles and a lifespan of 2 seconds this is 250 a second, which keeps 500 alive
    // once the effect is running steadily.
    return particleLimit() / lifespan;
}

}  // namespace platform::gpu::particles

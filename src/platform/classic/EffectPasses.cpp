/*
 * Applies blur, glow, shadow and colour matrix effects in place to a premultiplied pixel buffer.
 * Blur smooths the four channels one at a time; glow and shadow share one route that takes a
 * shifted alpha plane, blurs it, colours it and combines it with the object. The buffer never
 * grows, so effectMargin tells how much room an effect needs on each side. It uses the same radius
 * and pass limits as the blur, and the two must stay in step.
 */
#include "platform/classic/EffectPasses.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace platform::classic {

namespace {

// Quality is the number of box passes (three passes look Gaussian); the classic range
// ends at 15.
int passes(int quality) {
    return std::clamp(quality, 0, 15);
}

// Blur amounts beyond 255 pixels are treated as 255, as the classic filters do.
int radiusOf(double blur) {
    // Written as a negation so that a value that is not a number also gives 0. Blur 4 gives radius
    // 2, a window of 5 samples.
    if (!(blur > 1))
        return 0;
    return static_cast<int>(std::min(blur, 255.0) / 2);
}

// One running-sum box pass over `count` samples at `stride`, reading `edge` beyond the ends.
void boxLine(float* data, int count, int stride, int radius, float edge, std::vector<float>& tmp) {
    // Results go to tmp because the window still has to subtract original samples it has passed.
    // With radius 1, edge 0 and data 90, 0, 0, the sums are 90, 90 and 0, giving 30, 30, 0.
    tmp.resize(count);
    float window = 2.0f * radius + 1.0f;
    double sum = edge * radius;
    // The sum already holds the samples left of the line; this adds the first sample and those to
    // its right.
    for (int i = 0; i <= radius; ++i)
        sum += i < count ? data[i * stride] : edge;
    for (int i = 0; i < count; ++i) {
        tmp[i] = static_cast<float>(sum / window);
        int add = i + radius + 1, drop = i - radius;
        // Moves the window on by one sample, so the cost per sample does not depend on the radius.
        sum += (add < count ? data[add * stride] : edge) - (drop >= 0 ? data[drop * stride] : edge);
    }
    for (int i = 0; i < count; ++i)
        data[i * stride] = tmp[i];
}

// Blurs one plane of width * height samples in place.
void blurPlane(std::vector<float>& plane, int width, int height, double blurX, double blurY,
               int quality, float edge) {
    int rx = radiusOf(blurX), ry = radiusOf(blurY);
    std::vector<float> tmp;
    for (int pass = 0; pass < passes(quality); ++pass) {
        if (rx > 0)
            for (int y = 0; y < height; ++y)
                boxLine(&plane[static_cast<size_t>(y) * width], width, 1, rx, edge, tmp);
        if (ry > 0)
            for (int x = 0; x < width; ++x)
                boxLine(&plane[x], height, width, ry, edge, tmp);
    }
}

std::vector<float> alphaPlane(const media::PixelBuffer& b, double dx, double dy, bool inverted) {
    std::vector<float> plane(static_cast<size_t>(b.width) * b.height);
    int ox = static_cast<int>(std::lround(dx)), oy = static_cast<int>(std::lround(dy));
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            // Reading from x - ox moves the silhouette by +ox. Whatever comes from outside the
            // buffer counts as transparent, or as full once inverted.
            int sx = x - ox, sy = y - oy;
            bool inside = sx >= 0 && sy >= 0 && sx < b.width && sy < b.height;
            float a = inside ? b.pixels[(static_cast<size_t>(sy) * b.width + sx) * 4 + 3] : 0.0f;
            plane[static_cast<size_t>(y) * b.width + x] = inverted ? 255.0f - a : a;
        }
    return plane;
}

struct Glow {
    uint32_t color;
    double alpha, blurX, blurY, strength;
    int quality;
    bool inner, knockout, hideObject;
    double dx, dy;
};

// Outer: the coloured, blurred silhouette under the object. Inner: the blurred silhouette of
// the object's surroundings, kept inside the object and laid over it.
void applyGlow(media::PixelBuffer& b, const Glow& g) {
    auto plane = alphaPlane(b, g.dx, g.dy, g.inner);
    // An inner glow works on the surroundings, so beyond the buffer they continue at 255; an outer
    // one finds nothing there.
    blurPlane(plane, b.width, b.height, g.blurX, g.blurY, g.quality, g.inner ? 255.0f : 0.0f);
    const float cr = float((g.color >> 16) & 0xff), cg = float((g.color >> 8) & 0xff),
                cb = float(g.color & 0xff);
    for (size_t i = 0; i < plane.size(); ++i) {
        uint8_t* p = &b.pixels[i * 4];
        float srcA = p[3] / 255.0f;
        // Strength is capped before alpha is applied: a sample of 128 at strength 2 reaches 1, and
        // alpha 0.5 then makes it 0.5.
        float ga = std::min(1.0f, plane[i] / 255.0f * float(g.strength)) * float(g.alpha);
        if (g.inner)
            ga *= srcA;
        float keep = 1.0f;  // how much of the object stays
        if (g.inner) {
            // The glow lies over the object, which shows through by what the glow leaves free;
            // with knockout only the glow remains.
            keep = g.knockout ? 0.0f : 1.0f - ga;
        } else if (g.knockout) {
            // Cuts the object's shape out of the glow and drops the object as well.
            ga *= 1.0f - srcA;
            keep = 0.0f;
        } else if (g.hideObject) {
            // Unlike knockout, the glow stays whole where the object was.
            keep = 0.0f;
        } else {
            // The object lies on top, so the glow shows only where the object lets it through.
            ga *= 1.0f - srcA;
        }
        // Multiplying the colour by ga makes it premultiplied, like the pixels it is added to.
        float out[4] = {cr * ga, cg * ga, cb * ga, 255.0f * ga};
        for (int c = 0; c < 4; ++c)
            p[c] = static_cast<uint8_t>(std::clamp(out[c] + p[c] * keep, 0.0f, 255.0f) + 0.5f);
    }
}

void applyMatrix(media::PixelBuffer& b, const ColorMatrix& m) {
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            b.setPixel32(x, y, m.apply(b.getPixel32(x, y)));
}

}  // namespace

void boxBlur(media::PixelBuffer& b, double blurX, double blurY, int quality) {
    std::vector<float> plane(static_cast<size_t>(b.width) * b.height);
    for (int c = 0; c < 4; ++c) {
        // Blurring premultiplied colours weights them by alpha, so transparent pixels do not tint
        // their neighbours.
        for (size_t i = 0; i < plane.size(); ++i)
            plane[i] = b.pixels[i * 4 + c];
        blurPlane(plane, b.width, b.height, blurX, blurY, quality, 0.0f);
        for (size_t i = 0; i < plane.size(); ++i)
            b.pixels[i * 4 + c] = static_cast<uint8_t>(std::clamp(plane[i], 0.0f, 255.0f) + 0.5f);
    }
    // Rounding may leave a colour channel above its alpha: keep the buffer premultiplied.
    for (size_t i = 0; i < plane.size(); ++i)
        for (int c = 0; c < 3; ++c)
            b.pixels[i * 4 + c] = std::min(b.pixels[i * 4 + c], b.pixels[i * 4 + 3]);
}

void applyEffect(media::PixelBuffer& buffer, const Effect& effect) {
    if (buffer.empty())
        return;
    if (auto* blur = std::get_if<BlurEffect>(&effect)) {
        boxBlur(buffer, blur->blurX, blur->blurY, blur->quality);
    } else if (auto* glow = std::get_if<GlowEffect>(&effect)) {
        applyGlow(buffer, {glow->color, glow->alpha, glow->blurX, glow->blurY, glow->strength,
                           glow->quality, glow->inner, glow->knockout, false, 0, 0});
    } else if (auto* s = std::get_if<ShadowEffect>(&effect)) {
        double rad = s->angle * std::numbers::pi / 180.0;
        // The angle is in degrees and y grows downwards: angle 90 with distance 4 moves the shadow
        // 4 pixels down.
        applyGlow(buffer, {s->color, s->alpha, s->blurX, s->blurY, s->strength, s->quality,
                           s->inner, s->knockout, s->hideObject, s->distance * std::cos(rad),
                           s->distance * std::sin(rad)});
    } else if (auto* m = std::get_if<ColorMatrix>(&effect)) {
        applyMatrix(buffer, *m);
    }
}

Point effectMargin(const Effect& effect) {
    auto reach = [](double blur, int quality) {
        // Each pass spreads by one radius, plus a spare pixel: blur 4 with quality 3 needs 2 * 3 +
        // 1 = 7.
        return std::ceil(radiusOf(blur) * std::max(1, passes(quality))) + 1;
    };
    if (auto* b = std::get_if<BlurEffect>(&effect))
        return {reach(b->blurX, b->quality), reach(b->blurY, b->quality)};
    if (auto* g = std::get_if<GlowEffect>(&effect))
        return g->inner ? Point{} : Point{reach(g->blurX, g->quality), reach(g->blurY, g->quality)};
    if (auto* s = std::get_if<ShadowEffect>(&effect)) {
        if (s->inner)
            return {};
        // The full distance is added on both axes whatever the angle, so the margin may be larger
        // than needed but covers every direction.
        double d = std::ceil(std::abs(s->distance));
        return {reach(s->blurX, s->quality) + d, reach(s->blurY, s->quality) + d};
    }
    return {};
}

}  // namespace platform::classic

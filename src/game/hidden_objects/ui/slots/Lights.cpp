/*
 * Animates a ring of bulbs by swapping two shared textures, one dark and one lit, among fixed
 * images. create builds the object and puts it on a clock; the clock drives advanceTime, which
 * counts down the current mode's period and calls step to change the pattern. setState chooses the
 * mode and darkens the ring. A weak token tells dispose and the destructor whether the clock still
 * exists to be left.
 */
#include "game/hidden_objects/ui/slots/Lights.h"

#include <algorithm>

#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/utils/Garbage.h"
#include "platform/classic/Canvas.h"
#include "platform/classic/ShapeNode.h"
#include "platform/gpu/anim/ClockGroup.h"
#include "platform/gpu/display/Quad.h"

namespace hidden_objects::ui::slots {

namespace {

constexpr uint32_t kDarkColour = 0xFFFF80;
constexpr double kDarkAlpha = 0.2;
constexpr uint32_t kLitColour = 0xFFFFFF;
constexpr double kLitAlpha = 0.9;
constexpr double kLitBlur = 10;

// The canvas is at least 1 by 1 and the radius never negative, so a very small size still gives a
// texture. Garbage receives only a weak pointer; the caller's shared pointer keeps the texture
// alive.
std::shared_ptr<platform::gpu::Texture> disc(int size, uint32_t colour, double alpha, double radius,
                                             double blur) {
    auto shape = std::make_shared<platform::classic::ShapeNode>();
    shape->drawing().beginFill(colour, alpha);
    shape->drawing().drawCircle(size / 2.0, size / 2.0, std::max(0.0, radius));
    shape->drawing().endFill();
    if (blur > 0)
        shape->setEffects({platform::classic::BlurEffect{blur, blur, 1}});
    platform::classic::Canvas canvas(std::max(1, size), std::max(1, size), true, 0);
    canvas.draw(*shape);
    auto texture = platform::gpu::Texture::fromPixelBuffer(canvas.pixels());
    utils::Garbage::add(std::weak_ptr<platform::gpu::Texture>(texture));
    return texture;
}

}  // namespace

// Registration needs a shared pointer, which the constructor cannot supply. An object made
// directly is therefore on no clock until someone adds it.
std::shared_ptr<Lights> Lights::create(double width, double height,
                                       platform::gpu::ClockGroup& clock) {
    auto lights = std::make_shared<Lights>(width, height);
    clock.add(lights);
    if (auto* c = clock.clock())
        lights->clock_ = c->token();
    return lights;
}

Lights::Lights(double width, double height)
    : _width(width),
      _height(height),
      _distFromCornerLights(30 * Engine::SCALE),
      _lightSize(45 * Engine::SCALE) {
    setName("lights");
    setTouchable(false);
    // The order matters: the bulbs are created with the dark texture, and setState touches every
    // entry of _lights.
    drawTextures();
    placeBulbs();
    setState(MODE_ALTERNATING);
    setMask(std::make_shared<platform::gpu::Quad>(std::max(1.0, _width), std::max(1.0, _height)));
}

Lights::~Lights() {
    if (auto c = clock_.lock())
        (*c)->remove(this);
}

// A _lightSize of 45 gives a dark radius of about 9.6 and a lit one of 12.5. The 10 taken off the
// lit radius leaves a margin as wide as its blur.
void Lights::drawTextures() {
    const int size = int(_lightSize);
    off = disc(size, kDarkColour, kDarkAlpha, _lightSize / 2.3 - 10, 0);
    on = disc(size, kLitColour, kLitAlpha, _lightSize / 2 - 10, kLitBlur);
}

// The four sides must fill _lights exactly: 2 * (6 + 8) = 28 = COUNT. The end bulbs of a side
// stand d from its corners, hence the division by count - 1: a height of 560 with d 30 gives steps
// of 100, from 30 to 530. Going round in one direction makes neighbouring indices neighbouring
// bulbs, which step relies on.
void Lights::placeBulbs() {
    const double d = _distFromCornerLights;
    const double w = _width;
    const double h = _height;
    const double vStep = (h - 2 * d) / (_vertLightCount - 1);
    const double hStep = (w - 2 * d) / (_horLightCount - 1);
    int k = 0;
    auto put = [&](double x, double y) {
        auto bulb = std::make_shared<platform::gpu::Image>(off);
        bulb->setPivotX(bulb->width() / 2);
        bulb->setPivotY(bulb->height() / 2);
        bulb->setX(x);
        bulb->setY(y);
        addChild(bulb);
        _lights[k++] = bulb;
    };
    for (int i = 0; i < _vertLightCount; ++i)
        put(0, d + i * vStep);
    for (int i = 0; i < _horLightCount; ++i)
        put(d + i * hStep, h);
    for (int i = 0; i < _vertLightCount; ++i)
        put(w, h - d - i * vStep);
    for (int i = 0; i < _horLightCount; ++i)
        put(w - d - i * hStep, 0);
}

void Lights::allDark() {
    for (const auto& bulb : _lights)
        bulb->setTexture(off);
}

// The countdown is left running, so the new mode's first step comes when the old period ends, and
// the ring is dark until then.
void Lights::setState(Mode mode) {
    _state = mode;
    allDark();
    if (mode == MODE_RUNNERS) {
        runners.clear();
        // Integer division starts the runners at 0, 5, 11, 16 and 22.
        for (int k = 0; k < RUNNERS; ++k)
            runners.push_back(k * COUNT / RUNNERS);
    } else if (mode == MODE_FLASH) {
        modeFlashState = false;
    }
}

// Adding the period instead of restarting it keeps the overshoot: 0.05 left and 0.07 passed give
// -0.02, so the next flash step is due in 0.18. A call makes at most one step, and after a long
// gap the following calls catch up one by one.
void Lights::advanceTime(double seconds) {
    modeRefreshTime -= seconds;
    if (modeRefreshTime >= 0)
        return;
    switch (_state) {
        case MODE_RUNNERS:
            modeRefreshTime += RUNNERS_PERIOD;
            break;
        case MODE_FLASH:
            modeRefreshTime += FLASH_PERIOD;
            break;
        case MODE_ALTERNATING:
            modeRefreshTime += ALTERNATING_PERIOD;
            break;
    }
    step();
}

void Lights::step() {
    switch (_state) {
        case MODE_RUNNERS:
            // Going from the last runner back, each bulb is vacated before the one behind could
            // reach it, so a fresh light is not put out. At the present gaps of 5 or 6 bulbs they
            // do not meet.
            for (auto it = runners.rbegin(); it != runners.rend(); ++it) {
                _lights[*it]->setTexture(off);
                *it = (*it + 1) % COUNT;
                _lights[*it]->setTexture(on);
            }
            break;
        case MODE_FLASH:
            for (const auto& bulb : _lights)
                bulb->setTexture(modeFlashState ? on : off);
            modeFlashState = !modeFlashState;
            break;
        case MODE_ALTERNATING:
            // A true flag lights the even bulbs, a false one the odd. As COUNT is even, the
            // pattern also alternates across the join from 27 to 0.
            for (int i = 0; i < COUNT; ++i)
                _lights[i]->setTexture((i % 2 == 0) == modeFlashState ? on : off);
            modeFlashState = !modeFlashState;
            break;
    }
}

bool Lights::isLit(int bulb) const {
    // Whether a bulb is lit is not stored; it is read from which shared texture the image carries.
    return bulb >= 0 && bulb < COUNT && _lights[bulb]->texture() == on;
}

int Lights::litCount() const {
    return int(std::count_if(_lights.begin(), _lights.end(),
                             [this](const auto& b) { return b->texture() == on; }));
}

void Lights::dispose() {
    if (auto c = clock_.lock())
        (*c)->remove(this);
    // Dropping the token keeps the destructor from removing the object a second time.
    clock_.reset();
    Sprite::dispose();
}

}  // namespace hidden_objects::ui::slots

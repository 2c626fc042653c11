/*
 * Builds a centred row of three star pictures and starts their staggered entrance from the
 * constructor, so the owner makes no further call. The textures are static: the first instance
 * loads them and later ones share them. A picture missing from the assets is replaced by a glyph
 * drawn in code. Without a clock group to time the entrance, the stars stand at full size from the
 * start.
 */
#include "game/hidden_objects/ui/ThreeStarsRatingGFX.h"

#include <cmath>

#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/ui/buttons/IconButton.h"
#include "game/hidden_objects/ui/level/LevelClock.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/classic/Canvas.h"
#include "platform/classic/TextBox.h"
#include "platform/gpu/anim/Easing.h"
#include "platform/gpu/display/Image.h"

namespace hidden_objects::ui {

namespace {
constexpr double kStartScale = 0.2;
constexpr double kGrowSeconds = 0.5;
constexpr double kFirstDelay = 1;
constexpr double kDelayStep = 0.2;
constexpr double kGapShare = 0.05;
constexpr double kGlyphSize = 96;
constexpr uint32_t kEarnedColor = 0xFFD23C;
constexpr uint32_t kEmptyColor = 0x5A5A5A;

// The star glyph of the icon font, for a pack without star pictures.
std::shared_ptr<platform::gpu::Texture> drawnStar(uint32_t color) {
    using namespace platform::classic;
    TextBox box;
    text::TextStyle style;
    style.font = buttons::IconButton::ICON_FONT;
    style.size = kGlyphSize;
    style.color = color;
    box.setDefaultStyle(style);
    box.setAutoSize(AutoSize::Left);
    box.setText("\xEF\x80\x85");
    // The measured size is rounded up so that no edge of the glyph is cut, and each side is at
    // least 1 pixel.
    Canvas canvas(std::max(1, int(std::ceil(box.boxWidth()))),
                  std::max(1, int(std::ceil(box.boxHeight()))), true, 0);
    canvas.draw(box);
    return platform::gpu::Texture::fromPixelBuffer(canvas.pixels());
}

std::shared_ptr<platform::gpu::Texture> loadStar(const char* name, uint32_t fallbackColor) {
    auto tex = Root::assets ? Root::assets->getTexture(name) : nullptr;
    if (tex)
        return tex;
    utils::qmtrace(std::string("No star picture '") + name + "': the star glyph stands in");
    return drawnStar(fallbackColor);
}
}  // namespace

std::shared_ptr<platform::gpu::Texture> ThreeStarsRatingGFX::starTexture(int position,
                                                                         bool earned) {
    // The four textures are filled together, so empty_tex alone tells whether they are loaded.
    // Empty stars share one picture, whatever their position.
    if (!empty_tex) {
        empty_tex = loadStar("star_empty", kEmptyColor);
        star0_tex = loadStar("star_0", kEarnedColor);
        star1_tex = loadStar("star_1", kEarnedColor);
        star2_tex = loadStar("star_2", kEarnedColor);
    }
    if (!earned)
        return empty_tex;
    return position == 0 ? star0_tex : position == 1 ? star1_tex : star2_tex;
}

ThreeStarsRatingGFX::ThreeStarsRatingGFX(uint32_t wid, uint32_t hei, uint32_t numStars)
    : numStars_(numStars) {
    setName("threeStars");
    setTouchable(false);
    anims_ = level::newClockGroup();
    const double gap = utils::toInt32(kGapShare * hei);
    std::vector<std::shared_ptr<platform::gpu::Image>> stars;
    double rowWidth = 0;
    for (int k = 0; k < 3; ++k) {
        // With numStars 2, stars 0 and 1 are earned and star 2 is empty; a number above 3 earns
        // the whole row.
        auto img = std::make_shared<platform::gpu::Image>(starTexture(k, uint32_t(k) < numStars));
        img->setName("star" + std::to_string(k));
        // Scales the picture to the row's height: hei 100 and a picture 50 high give 2. A picture
        // of no height keeps scale 1, which avoids a division by zero.
        const double s = img->texture()->height() > 0 ? hei / img->texture()->height() : 1;
        // With the pivot in the middle, a star grows around its centre, and its x and y below
        // place that centre.
        img->setPivotX(img->texture()->width() / 2);
        img->setPivotY(img->texture()->height() / 2);
        rowWidth += img->texture()->width() * s;
        stars.push_back(img);
    }
    rowWidth += 2 * gap;
    // With wid 400, stars 100 wide and a gap of 5, rowWidth is 310 and x starts at 45, so the
    // centres fall at 95, 200 and 305. A row wider than wid overhangs equally on both sides.
    double x = (wid - rowWidth) / 2;
    for (size_t k = 0; k < stars.size(); ++k) {
        auto& img = stars[k];
        const double s = img->texture()->height() > 0 ? hei / img->texture()->height() : 1;
        const double w = img->texture()->width() * s;
        img->setX(x + w / 2);
        img->setY(hei / 2.0);
        x += w + gap;
        img->setScale(kStartScale * s);
        img->setAlpha(0);
        addChild(img);
        if (!anims_) {
            img->setScale(s);
            img->setAlpha(1);
            continue;
        }
        // The pending call holds the star weakly, so waiting does not keep it alive; if it is gone
        // by then, the call does nothing.
        std::weak_ptr<platform::gpu::Image> weak = img;
        anims_->delayedCall(
            [this, weak, s] {
                auto star = weak.lock();
                if (!star || !anims_)
                    return;
                star->setAlpha(1);
                // This easing overshoots full size briefly before it settles. The last star starts
                // at 1.4 s and is done at 1.9 s.
                anims_->tween(star, kGrowSeconds, platform::gpu::Easing::EASE_OUT_BACK,
                              {{"scaleX", s}, {"scaleY", s}});
            },
            kFirstDelay + kDelayStep * double(k));
    }
}

}  // namespace hidden_objects::ui

/*
 * Introduces a level with a row of mode icons, the rules text and a Continue button. Icons and
 * text are both chosen from the level's play mode and difficulty, and they slide in from opposite
 * sides. Continue plays the entrance backwards, which leads through close() and a fade to
 * finish(); there the overlay is removed before the caller's callback starts what comes next.
 */
#include "hidden_objects/overlays/level/LevelDescriptionOverlay.h"

#include "hidden_objects/AdDummy.h"
#include "hidden_objects/Config.h"
#include "hidden_objects/Root.h"
#include "hidden_objects/overlays/level/LevelRulesText.h"
#include "hidden_objects/ui/buttons/MenuButton.h"
#include "hidden_objects/utils/DebugOutput.h"
#include "hidden_objects/utils/DrawUtils.h"
#include "hidden_objects/utils/IntConversion.h"
#include "hidden_objects/vo/LevelVO.h"
#include "platform/gpu/display/Image.h"
#include "platform/tween/Ease.h"

namespace hidden_objects::overlays {

using platform::gpu::DisplayObject;
using platform::tween::Ease;
using ui::buttons::MenuButton;
using utils::toInt32;

namespace {
constexpr double kPanelTopIOS = 0.23;
constexpr double kPanelTop = 0.3;
constexpr double kSpacer = 24;
constexpr double kIconWidth = 40;
constexpr double kIconGap = 16;
constexpr double kTextSize = 22;
constexpr double kButtonHeight = 60;
constexpr double kFadeOutSeconds = 0.7;

// Turns every colour into its opposite and keeps alpha.
constexpr platform::gpu::ColorMatrix kInvert{-1, 0, 0,  0, 1, 0, -1, 0, 0, 1,
                                             0,  0, -1, 0, 1, 0, 0,  0, 1, 0};
}  // namespace

LevelDescriptionOverlay::LevelDescriptionOverlay(const vo::LevelVO& level_vo,
                                                 std::function<void()> onContinue)
    : onContinue(std::move(onContinue)),
      playmode(level_vo.playmode),
      difficulty(level_vo.difficulty) {
    setName("LevelDescriptionOverlay");
    setup(toInt32(hei * (onIOS ? kPanelTopIOS : kPanelTop)), true);
    reportLevelSelect();
    animateIn();
}

void LevelDescriptionOverlay::createContent() {
    const int32_t spacer = toInt32(kSpacer * scaleFactor);
    // An invisible strip that keeps room above the icons; nextY moves on by its height.
    auto adRoom = std::make_shared<AdDummy>(wid, spacer, 0);
    adRoom->setAlpha(0);
    contentLevel->addChild(adRoom);
    nextY += spacer;
    addIcons();

    const auto rules = levelRulesText(playmode, difficulty);
    auto text = utils::DrawUtils::createSmalLabel(*contentLevel, margin, nextY, contentWid,
                                                  rules.text, kTextSize * scaleFactor);
    text->setName("rulesText");
    // The text starts one panel width to the right of its resting place, the icons one width to
    // the left.
    usedTeens_arr.push_back(
        fromTween(text, {property(text, &DisplayObject::x, &DisplayObject::setX, text->x() + wid)},
                  Ease::backOut));
    nextY += toInt32(text->height() + 2 * vMargin);

    const int32_t w = contentWid / 2;
    auto button =
        std::make_shared<MenuButton>(w, toInt32(kButtonHeight * scaleFactor), "Continue",
                                     config->storyButtonTextSize * scaleFactor,
                                     whileAlive([this] { playTransitionOut(); }), false, true);
    button->setName("Continue");
    button->setX(toInt32((wid - w) / 2.0));
    button->setY(nextY);
    contentLevel->addChild(button);
}

void LevelDescriptionOverlay::addIcons() {
    auto row = std::make_shared<platform::gpu::Sprite>();
    row->setName("modeIcons");
    const double iconW = kIconWidth * scaleFactor;
    const double gap = kIconGap * scaleFactor;
    double x = 0;
    double rowHei = 0;
    // An icon without a texture is logged and skipped. x doesn't move on for it, so the row closes
    // up and leaves no hole.
    for (const auto& name : levelRulesText(playmode, difficulty).icons) {
        auto tex = Root::assets ? Root::assets->getTexture(name) : nullptr;
        if (!tex) {
            utils::log("Missing mode icon " + name);
            continue;
        }
        auto icon = std::make_shared<platform::gpu::Image>(tex);
        icon->setName(name);
        // Scaled before the height is read below, so rowHei gets the size on screen: an icon 80 by
        // 60 shown 40 wide counts as 30 high.
        icon->setScale(iconW / icon->width());
        icon->setX(x);
        x += iconW + gap;
        rowHei = std::max(rowHei, icon->height());
        row->addChild(icon);
    }
    colorMatrixFilter = std::make_shared<platform::gpu::ColorMatrixFilter>();
    colorMatrixFilter->concat(kInvert);
    // The filter sits on the row, so one filter inverts all the icons together; a colour value of
    // 0.2 comes out as 0.8.
    row->setFilter(colorMatrixFilter);
    // x ends one gap past the last icon, so that gap is taken off before centring. Three icons of
    // 40 with gaps of 16 leave x at 168, a row of 152, and a start at 164 in a width of 480. With
    // no icons the width counts as 0.
    row->setX(toInt32((wid - (x > 0 ? x - gap : 0)) / 2));
    row->setY(nextY);
    contentLevel->addChild(row);
    usedTeens_arr.push_back(
        fromTween(row, {property(row, &DisplayObject::x, &DisplayObject::setX, row->x() - wid)},
                  Ease::backOut));
    nextY += toInt32(rowHei + 2 * vMargin);
}

void LevelDescriptionOverlay::onReverseAnimComplete() {
    Overlay::onReverseAnimComplete();
    close();
}

// Can run more than once, for example by the back key during the fade. That is why finish(), not
// this method, makes sure the callback runs only once.
void LevelDescriptionOverlay::close() {
    if (gameInsideConfigurator)
        return;
    killOwnTweens();
    fadeTo(0, kFadeOutSeconds, Ease::quintOut, whileAlive([this] { finish(); }));
}

void LevelDescriptionOverlay::finish() {
    // finished_ is set before the removal, so a second fade that ends later, or a call made from
    // within the removal, stops here.
    if (finished_ || !stage())
        return;
    finished_ = true;
    auto self = shared_from_this();
    // Copied first, so the callback doesn't depend on what the removal does to the overlay.
    auto next = onContinue;
    removeFromParent(true);
    if (next)
        next();
}

// Stops the entrance animation and the overlay's own tweens before the base class takes the
// content down.
void LevelDescriptionOverlay::cleanUp() {
    if (anim)
        anim->kill();
    killOwnTweens();
    Overlay::cleanUp();
}

}  // namespace hidden_objects::overlays

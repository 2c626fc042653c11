/*
 * Lays out a level's rules panel from top to bottom: spare room, a centred row of icons, the rules
 * text and the continue button. Icons and text both come from levelRulesText, called with the same
 * mode and difficulty, so they always agree. The row slides in from the left and the text from the
 * right. Closing fades the panel out before finish runs, and does nothing inside the configurator.
 */
#include "game/hidden_objects/overlays/level/LevelDescriptionOverlay.h"

#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/overlays/level/LevelRulesText.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "game/hidden_objects/vo/LevelVO.h"
#include "platform/gpu/display/Image.h"
#include "platform/tween/Ease.h"

namespace hidden_objects::overlays {

using platform::gpu::DisplayObject;
using platform::tween::Ease;
using utils::toInt32;

namespace {
constexpr double kPanelTopIOS = 0.23;
constexpr double kPanelTop = 0.3;
constexpr double kSpacer = 24;
constexpr double kIconWidth = 40;
constexpr double kIconGap = 16;
constexpr double kFadeOutSeconds = 0.7;

// Turns every colour into its opposite and keeps alpha.
constexpr platform::gpu::ColorMatrix kInvert{-1, 0, 0,  0, 1, 0, -1, 0, 0, 1,
                                             0,  0, -1, 0, 1, 0, 0,  0, 1, 0};
}  // namespace

// The two strings are copied from level_vo before open is called, and the level object itself is
// not kept.
LevelDescriptionOverlay::LevelDescriptionOverlay(const vo::LevelVO& level_vo,
                                                 std::function<void()> onContinue)
    : ContinuePanel(std::move(onContinue)),
      playmode(level_vo.playmode),
      difficulty(level_vo.difficulty) {
    open("LevelDescriptionOverlay", onIOS ? kPanelTopIOS : kPanelTop);
}

void LevelDescriptionOverlay::createContent() {
    addAdRoom(toInt32(kSpacer * scaleFactor));
    addIcons();
    auto text = addText("rulesText", levelRulesText(playmode, difficulty).text);
    usedTeens_arr.push_back(
        fromTween(text, {property(text, &DisplayObject::x, &DisplayObject::setX, text->x() + wid)},
                  Ease::backOut));
    addContinueButton();
}

void LevelDescriptionOverlay::addIcons() {
    auto row = std::make_shared<platform::gpu::Sprite>();
    row->setName("modeIcons");
    const double iconW = kIconWidth * scaleFactor;
    const double gap = kIconGap * scaleFactor;
    double x = 0;
    double rowHei = 0;
    for (const auto& name : levelRulesText(playmode, difficulty).icons) {
        auto tex = Root::assets ? Root::assets->getTexture(name) : nullptr;
        // A missing texture is traced and skipped before x moves on, so the remaining icons close
        // up without a hole.
        if (!tex) {
            utils::qmtrace("Missing mode icon " + name);
            continue;
        }
        auto icon = std::make_shared<platform::gpu::Image>(tex);
        icon->setName(name);
        // Scales by width alone, keeping the proportions: at scaleFactor 1 a texture 80 wide gets
        // scale 0.5.
        icon->setScale(iconW / icon->width());
        icon->setX(x);
        x += iconW + gap;
        rowHei = std::max(rowHei, icon->height());
        row->addChild(icon);
    }
    colorMatrixFilter = std::make_shared<platform::gpu::ColorMatrixFilter>();
    colorMatrixFilter->concat(kInvert);
    row->setFilter(colorMatrixFilter);
    // x ends one gap past the last icon, so that gap is taken off before centring. With two icons
    // at scaleFactor 1, x is 112 and the row 96 wide; in a wid of 600 it starts at 252. With no
    // icons, x is 0 and nothing is subtracted.
    row->setX(toInt32((wid - (x > 0 ? x - gap : 0)) / 2));
    row->setY(nextY);
    contentLevel->addChild(row);
    usedTeens_arr.push_back(
        fromTween(row, {property(row, &DisplayObject::x, &DisplayObject::setX, row->x() - wid)},
                  Ease::backOut));
    nextY += toInt32(rowHei + 2 * vMargin);
}

void LevelDescriptionOverlay::close() {
    if (gameInsideConfigurator)
        return;
    killOwnTweens();
    fadeTo(0, kFadeOutSeconds, Ease::quintOut, whileAlive([this] { finish(); }));
}

}  // namespace hidden_objects::overlays

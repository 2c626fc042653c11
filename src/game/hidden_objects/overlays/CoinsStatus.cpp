#include "game/hidden_objects/overlays/CoinsStatus.h"

#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/utils/DrawUtils.h"
#include "game/hidden_objects/utils/IntConversion.h"

namespace hidden_objects::overlays {

using platform::gpu::DisplayObject;
using utils::DrawUtils;
using utils::toInt32;

namespace {

constexpr double kPanelTop = 0.3;
constexpr double kTitleSize = 38;
constexpr double kInfoSize = 19;

}  // namespace

CoinsStatus::CoinsStatus(bool, std::function<void()> onClosed)
    : NoticeOverlay(std::move(onClosed)) {
    setName("CoinsStatus");
    open(kPanelTop);
    if (!storage->coinsHintSeen)
        storage->turnOffCoinsHint();
    animateIn();
}

void CoinsStatus::createContent() {
    const double titleHei = addTitle(TITLE, kTitleSize);
    animModifiedHei = -toInt32(titleHei);
    nextY += toInt32(titleHei + 2 * vMargin);

    auto block = createCoinStatus(CAPTION, storage->numTokens);
    block->setName("coinStatus");
    block->setX(toInt32((wid - block->width()) / 2));
    block->setY(nextY);
    contentLevel->addChild(block);
    usedTeens_arr.push_back(
        fromTween(block, {property(block, &DisplayObject::x, &DisplayObject::setX, -wid),
                          property(block, &DisplayObject::alpha, &DisplayObject::setAlpha, 0)}));
    nextY += toInt32(block->height() + vMargin);

    auto info = DrawUtils::createSmalLabel(*contentLevel, margin, nextY, contentWid, INFO,
                                           kInfoSize * scaleFactor);
    usedTeens_arr.push_back(
        fromTween(info, {property(info, &DisplayObject::x, &DisplayObject::setX, wid),
                         property(info, &DisplayObject::alpha, &DisplayObject::setAlpha, 0)}));
}

}  // namespace hidden_objects::overlays

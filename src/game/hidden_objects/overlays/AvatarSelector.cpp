#include "game/hidden_objects/overlays/AvatarSelector.h"

#include <utility>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/overlays/unlock/TokensGenericUnlock.h"
#include "game/hidden_objects/screens/map/MapPictures.h"
#include "game/hidden_objects/screens/map/Player.h"
#include "game/hidden_objects/ui/Avatar.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "game/hidden_objects/utils/DrawUtils.h"
#include "game/hidden_objects/utils/Grid.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/gpu/GpuRuntime.h"

namespace hidden_objects::overlays {

using platform::gpu::DisplayObject;
using platform::tween::Ease;
using utils::toInt32;

namespace {

constexpr double kPanelTop = 0.05;
constexpr double kTitleSize = 52;
constexpr double kWideScreen = 0.65;
constexpr double kCellDivisorExtra = 1.4;
constexpr double kGapShare = 2.5;

}  // namespace

int32_t AvatarSelector::columnsFor(double width, double height) {
    return width / height > kWideScreen ? 4 : 3;
}

AvatarSelector::AvatarSelector(std::function<void()> onSelected, bool fadeOut)
    : onAvatarSelected(std::move(onSelected)),
      numAvatars(screens::map::Player::NUM_AVATARS),
      doFadeOut(fadeOut) {
    setName("AvatarSelector");
    setup(toInt32(kPanelTop * hei), true);
    addCloseButton(whileAlive([this] { close(); }));
    if (gameInsideQMWrapper)
        reportLevelSelect();
    animateIn();
    utils::log("Open Avatar Screen");
}

AvatarSelector::~AvatarSelector() = default;

bool AvatarSelector::isLocked(int32_t idx) const {
    if (!Engine::isFreeGame || !storage || idx < 0 ||
        size_t(idx) >= storage->avatarsLocks_arr.size())
        return false;
    return storage->avatarsLocks_arr[size_t(idx)].value_or(false);
}

void AvatarSelector::createContent() {
    auto title = utils::DrawUtils::createTitleLabel(*contentLevel, 0, nextY, wid, TITLE,
                                                    kTitleSize * scaleFactor);
    title->setName("avatarTitle");
    const double titleHei = title->height();
    usedTeens_arr.push_back(fromTween(
        title, {property(title, &DisplayObject::y, &DisplayObject::setY, title->y() - titleHei),
                property(title, &DisplayObject::alpha, &DisplayObject::setAlpha, 0)}));
    nextY += toInt32(titleHei + 2 * vMargin);
    animModifiedHei = -toInt32(titleHei);

    const int32_t columns = columnsFor(wid, hei);
    const int32_t cell = toInt32(wid / (columns + kCellDivisorExtra));
    auto grid = std::make_shared<platform::gpu::Sprite>();
    grid->setName("avatarsGrid");
    grid->setY(nextY);
    contentLevel->addChild(grid);

    auto description = config->psImplosion;
    description.startSize *= scaleFactor;
    description.endSize *= scaleFactor;
    description.endSizeVariance *= scaleFactor;
    description.emitterXVariance = cell;
    description.emitterYVariance = cell;
    ps = std::make_shared<platform::gpu::particles::ParticleDisplay>(description,
                                                                     config->psStarTexture);
    ps->setTouchable(false);
    grid->addChild(ps);

    utils::Grid layout(ROWS, columns, cell, cell, toInt32(kGapShare * vMargin));
    std::weak_ptr<int> alive = tilesAlive_;
    for (int32_t i = 0; i < numAvatars; ++i) {
        auto tile = std::make_shared<ui::Avatar>(
            i, cell,
            [this, alive](ui::Avatar& chosen) {
                if (!alive.expired())
                    onAvatarClicked(chosen);
            },
            isLocked(i), ps);
        const auto at = layout.getXYviaCols(i);
        tile->setX(at.x);
        tile->setY(at.y);
        grid->addChild(tile);
        tiles_.push_back(tile);
    }
    grid->setX(toInt32((wid - grid->width()) / 2));
    if (auto* display = platform::gpu::GpuRuntime::current())
        display->clock().add(ps);
}

void AvatarSelector::onAvatarClicked(ui::Avatar& tile) {
    std::shared_ptr<ui::Avatar> chosen;
    for (const auto& t : tiles_)
        if (t.get() == &tile)
            chosen = t;
    if (!chosen)
        return;
    if (chosen->locked) {
        using unlock::TokensGenericUnlock;
        unlockedAvatar = chosen;
        auto picture = screens::map::avatarPicture(chosen->idx);
        addChild(std::make_shared<TokensGenericUnlock>(
            TokensGenericUnlock::UNLOCK_AVATAR, whileAlive([this] { onAvatarUnlocked(); }),
            "Unlock Avatar", "Do you want to unlock this avatar?", config->cost2UnlockAvatar,
            picture, nullptr, "avatar"));
        if (rootInst)
            rootInst->unlockScreenInitiatorID = "map";
        utils::log("Click New Avatar");
        return;
    }
    selectedAvatar = chosen;
    if (storage)
        storage->cacheSelectedAvatar(chosen->idx);
    close();
    utils::log("Change Avatar");
}

void AvatarSelector::onAvatarUnlocked() {
    if (!unlockedAvatar)
        return;
    if (storage)
        storage->unlockAvatar(unlockedAvatar->idx);
    unlockedAvatar->unlock();
    utils::log("Buy New Avatar");
}

void AvatarSelector::close() {
    if (gameInsideConfigurator)
        return;
    killOwnTweens();
    // The callback usually removes this selector: it runs from a copy that outlives that.
    auto done = [this] {
        if (auto callback = onAvatarSelected)
            callback();
    };
    if (!doFadeOut) {
        done();
        return;
    }
    fadeTo(0, FADE_SECONDS, Ease::quintOut, whileAlive(done));
}

void AvatarSelector::cleanUp() {
    killOwnTweens();
    if (ps) {
        if (auto* display = platform::gpu::GpuRuntime::current())
            display->clock().remove(ps.get());
    }
    Overlay::cleanUp();
}

}  // namespace hidden_objects::overlays

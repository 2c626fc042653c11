/*
 * Settles which level is for sale before the generic panel is built, then derives the caption,
 * price and picture from that one Target. The base panel handles the coins and calls unlock() on a
 * purchase, which updates the level data held by Root and saves it. With level locking switched
 * off, the constructor unlocks the level itself and empties the panel.
 */
#include "game/hidden_objects/overlays/unlock/TokensLevelUnlock.h"

#include <algorithm>
#include <utility>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/screens/LevelSelect.h"
#include "platform/gpu/display/Image.h"

namespace hidden_objects::overlays::unlock {

namespace {

int32_t sceneOf(int32_t index) {
    // With 20 levels, index 23 uses scene 3, so pictures repeat; the check avoids a modulo by
    // zero.
    return Root::NUM_LEVELS > 0 ? index % Root::NUM_LEVELS : index;
}

}  // namespace

int32_t TokensLevelUnlock::levelPrice(bool campaign, int32_t index) {
    const auto& c = Config::getInstance();
    if (campaign)
        return std::min(c.mapLevelCostBaseValue + index * c.mapLevelCostIncrement,
                        c.maxCostPerLevelMap);
    // The first level after the free ones costs the base value. With base 100, step 10 and 5 free
    // levels, index 8 costs 130, or 120 if that is the cap.
    return std::min(c.levelCostBaseValue + (index - c.num_free_levels) * c.levelCostIncrement,
                    c.maxCostPerLevelFree);
}

TokensLevelUnlock::Target TokensLevelUnlock::targetFor(std::optional<vo::LevelVO> given) {
    Target target{Config::getInstance().levelsMapMode, std::move(given), Root::LEVELS_PLAYED + 1};
    if (target.campaign && !target.record && Root::inst && Root::inst->mapLevels_arr.size() > 1)
        target.record = Root::inst->mapLevels_arr[1];
    return target;
}

std::string TokensLevelUnlock::captionFor(const Target& target) {
    // Indices count from 0 and the text from 1, so idx 4 reads "level 5".
    const int32_t shown = (target.record ? int32_t(target.record->idx) : target.level) + 1;
    return "Do you want to unlock\nlevel " + std::to_string(shown) + "?";
}

std::shared_ptr<platform::gpu::DisplayObject> TokensLevelUnlock::pictureFor(const Target& target) {
    const int32_t index = target.record ? int32_t(target.record->idx) : target.level;
    auto texture =
        Root::assets ? Root::assets->getTexture("bg" + std::to_string(sceneOf(index))) : nullptr;
    return texture ? std::make_shared<platform::gpu::Image>(texture) : nullptr;
}

TokensLevelUnlock::TokensLevelUnlock(std::function<void()> onClosed,
                                     std::optional<vo::LevelVO> level2Unlock)
    : TokensLevelUnlock(std::move(onClosed), targetFor(std::move(level2Unlock))) {}

// The base is initialised before the members, so it can still read target here; the move into
// target_ comes afterwards. No close callback is passed down, because cleanUp() reports the end of
// the panel, purchases included.
TokensLevelUnlock::TokensLevelUnlock(std::function<void()> onClosed, Target target)
    : TokensGenericUnlock(
          UNLOCK_LEVELS, [this] { unlock(); }, "Unlock level", captionFor(target),
          target.campaign && target.record ? levelPrice(true, int32_t(target.record->idx))
          : target.campaign                ? levelPrice(true, 1)
                                           : levelPrice(false, target.level),
          pictureFor(target), nullptr, target.campaign ? "map level" : "free play level"),
      _onClosed(std::move(onClosed)),
      target_(std::move(target)) {
    setName("TokensLevelUnlock");
    if (!config->lock_levels) {
        unlock();
        clearContent();
    }
}

TokensLevelUnlock::~TokensLevelUnlock() = default;

void TokensLevelUnlock::unlock() {
    if (target_.campaign) {
        if (!target_.record || !rootInst)
            return;
        // target_.record is a copy, so the matching entry in Root's array has to be unlocked too;
        // that array is what gets saved.
        for (auto& level : rootInst->mapLevels_arr)
            if (level.idx == target_.record->idx)
                level.locked = false;
        target_.record->locked = false;
        storage->saveMapLevels(rootInst->mapLevels_arr);
    } else {
        LocalStorage::Batch batch(*storage);
        Root::NUM_LEVELS_UNLOCKED += 1;
        Root::LEVELS_PLAYED += 1;
        storage->cacheLevelsUnlocked(Root::NUM_LEVELS_UNLOCKED);
        storage->cacheLevelsPlayed(Root::LEVELS_PLAYED);
    }
    if (rootInst && rootInst->ScreenClass &&
        rootInst->ScreenClass->name == screens::LevelSelect::CLASS_NAME)
        rootInst->update();
}

void TokensLevelUnlock::cleanUp() {
    TokensGenericUnlock::cleanUp();
    // The callback is emptied as it is taken, so a repeated cleanUp() cannot run it twice.
    if (auto closed = std::exchange(_onClosed, nullptr))
        closed();
}

}  // namespace hidden_objects::overlays::unlock

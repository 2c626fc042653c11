// The game-wide state side of Root: the coin balance, the free-level defaults, the campaign
// list, the sound switches and the rewarded videos the host plays.

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

#include "game/dazavirov/DAZaviROV.h"
#include "game/dazavirov/events/QMGameEvent.h"
#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/utils/AutoLevelSettings.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "game/hidden_objects/utils/TextPicture.h"
#include "platform/gpu/display/Quad.h"
#include "platform/tween/Tween.h"

namespace hidden_objects {

using dazavirov::DAZaviROV;
using dazavirov::events::QMGameEvent;
using platform::value::Value;

namespace {

constexpr double kLevelRewardDelayMs = 500;
constexpr double kHintRewardDelayMs = 500;
// Counted from the caption's first frame; the success callback then runs as the two-second fade-in
// ends, one second before the caption has faded out.
constexpr double kHintCaptionMs = 2000;
constexpr double kHintFadeInSeconds = 2;
constexpr double kHintFadeOutSeconds = 1;
// Design size, deliberately not scaled with the screen.
constexpr double kHintFontSize = 80;
constexpr uint32_t kHintColor = 0xFFE100;
constexpr double kHintBandAlpha = 0.6;
constexpr const char* kSuccessCallbackText = "onVideoSucces";

/// Runs a call of the bridge; a bridge that is gone or not ready is logged, not raised.
template <class F>
auto bridgeCall(const char* what, F call) -> decltype(call()) {
    // Only exceptions derived from std::exception are caught; anything else thrown by the call
    // passes through to the caller.
    try {
        return call();
    } catch (const std::exception& e) {
        utils::qmtrace(std::string("Root: ") + what + " failed: " + e.what());
    }
    // After a failure the caller gets a default result: false for a bool question, nothing at all
    // for a void call.
    return decltype(call())();
}

}  // namespace

int32_t Root::numTokens() {
    return _numTokens;
}

// Sets the balance in memory first, then in the save, then announces it, so a listener that reads
// numTokens() sees the new value. onCoinsGranted pays through here as well.
void Root::setNumTokens(int32_t value) {
    _numTokens = value;
    LocalStorage::getInstance(GAME_ID).cacheNumTokens(value);
    // The balance is static and can be set while there is no Root instance; then there are no
    // buttons to tell.
    if (inst)
        inst->updateTokensButtons();
}

void Root::updateTokensButtons() {
    if (auto* s = stage())
        s->dispatchEventWith("coinupdate", true);
}

// Pays a grant from the host. The balance is updated before COINS_AWARDED goes out, so its
// listeners find the coins already counted.
void Root::onCoinsGranted(const Value& amount) {
    if (!amount.isNumber()) {
        utils::qmtrace("Root: the host granted coins that are not a number; nothing paid");
        return;
    }
    const int32_t granted = amount.asInt();
    // The sum is made in 64 bits because two 32-bit values can overflow. A balance of 2147483600
    // plus 100 is held at 2147483647 instead of wrapping to a negative number.
    const int64_t sum = int64_t(_numTokens) + granted;
    setNumTokens(int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                             std::numeric_limits<int32_t>::max())));
    // The event carries the granted amount, not the new balance, even when the balance was
    // clamped.
    Value data = Value::record();
    data.set("value", granted);
    dispatchEventWith(COINS_AWARDED, true, std::move(data));
}

void Root::updateFromConfig() {
    // A first start saves both defaults in one write of the whole store.
    LocalStorage::Batch batch(*storage);
    // Must come before the defaults below, which depend on it.
    useCoins = Engine::isFreeGame;
    LEVELS_PLAYED = storage->levelsPlayed;
    // The value -1 means that no default has been chosen yet. In a free game with num_free_levels
    // at 1 the default is 1 - 1 = 0; otherwise it is 0 as well. Once saved, it is not worked out
    // again from a changed configuration.
    if (LEVELS_PLAYED == -1) {
        LEVELS_PLAYED = useCoins ? config->num_free_levels - 1 : 0;
        storage->cacheLevelsPlayed(LEVELS_PLAYED);
    }
    NUM_LEVELS_UNLOCKED = storage->levelsUnlocked;
    // Without coins the default is NUM_LEVELS; with coins it is the same num_free_levels - 1 as
    // above.
    if (NUM_LEVELS_UNLOCKED == -1) {
        NUM_LEVELS_UNLOCKED = useCoins ? config->num_free_levels - 1 : NUM_LEVELS;
        storage->cacheLevelsUnlocked(NUM_LEVELS_UNLOCKED);
    }
}

// The map and the plain level list each keep their own position, so changing levelsMapMode leaves
// the other one untouched. setCurrentLevel picks the slot by the same test.
uint32_t Root::currentLevel() const {
    return uint32_t(levelsMapMode ? CURRENT_MAP_LEVEL : CURRENT_GAME_LEVEL);
}

void Root::setCurrentLevel(uint32_t level) {
    (levelsMapMode ? CURRENT_MAP_LEVEL : CURRENT_GAME_LEVEL) = int32_t(level);
}

// Takes the campaign from the save if there is one, otherwise builds a fresh one. Either way
// numAutoLevels ends up equal to the length of the list.
void Root::initMapLevels() {
    if (auto saved = storage->mapLevels_arr()) {
        mapLevels_arr = std::move(*saved);
        // Older versions marked the whole campaign played when it ended; the player's
        // position tells how far the player really got.
        if (!mapLevels_arr.empty() && mapLevels_arr.back().played &&
            mapLevels_arr.back().highScore == 0) {
            utils::qmtrace("Root: repairing the played flags of an older campaign save");
            // Clamped so that a saved position outside the list cannot index past it. With 10
            // levels and position 4, levels 4 to 9 lose their played flag and levels 0 to 3 keep
            // theirs.
            const size_t from =
                size_t(std::clamp<int64_t>(storage->playerMapLevel, 0, mapLevels_arr.size()));
            for (size_t i = from; i < mapLevels_arr.size(); ++i)
                mapLevels_arr[i].played = false;
            // A position equal to the list size means there is no current level to look at.
            // Otherwise that level counts as played if it has a score or cannot be played again.
            if (from < mapLevels_arr.size()) {
                auto& level = mapLevels_arr[from];
                level.played = level.highScore > 0 || !level.canPlayAgain;
            }
            storage->saveMapLevels(mapLevels_arr);
        }
    } else {
        // Runs before the loop reads the mode and difficulty arrays, which are indexed up to
        // numAutoLevels - 1.
        utils::AutoLevelSettings::initialise();
        mapLevels_arr.clear();
        for (int32_t i = 0; i < numAutoLevels; ++i)
            mapLevels_arr.emplace_back(i, utils::AutoLevelSettings::modes_arr[i],
                                       utils::AutoLevelSettings::difficulty_arr[i]);
        if (!mapLevels_arr.empty())
            mapLevels_arr[0].locked = false;
    }
    // A saved campaign may have another length than the configured count; the list decides.
    numAutoLevels = int32_t(mapLevels_arr.size());
}

// Saves the switch and starts or stops the menu sound at once, whereas toggleSoundFX only changes
// and saves its switch.
void Root::toggleMusic(bool isOn) {
    sound_mgr->MUSIC_ON = isOn;
    storage->cacheMusicSwitch(isOn);
    if (isOn)
        sound_mgr->playMenuSound();
    else
        sound_mgr->stopMenuSound();
}

void Root::toggleSoundFX(bool isOn) {
    sound_mgr->SOUND_ON = isOn;
    storage->cacheSoundSwitch(isOn);
}

// The handlers hold a raw pointer to this Root, so each one first checks the weak copy of alive_
// and does nothing once that has expired.
void Root::listenToHost() {
    std::weak_ptr<int> alive = alive_;
    auto listen = [this, alive](const char* type, std::function<void()> handler) {
        auto listener = DAZaviROV::listener([alive, handler = std::move(handler)](auto&) {
            if (!alive.expired())
                handler();
        });
        // Root holds its own reference to each listener, taken before the listener is registered.
        hostListeners_.push_back(listener);
        bridgeCall("listening to the host",
                   [&] { DAZaviROV::addEventListener(type, listener, false, 0, true); });
    };
    listen(QMGameEvent::REWARD_VIDEO_COMPLETE, [this] { onRewardVideoSucess(); });
    // A failed and a dismissed video end the same way, through the failure callback; only the
    // trace line differs.
    listen(QMGameEvent::REWARD_VIDEO_FAIL, [this] { onRewardVideoEnded("ON VIDEO FAIL"); });
    listen(QMGameEvent::REWARD_VIDEO_DISMISSED,
           [this] { onRewardVideoEnded("ON VIDEO Dismissed"); });
    // A grant without arguments is passed on as a default Value, leaving the number test in
    // onCoinsGranted to refuse it.
    platform::value::Function grant([this, alive](const platform::value::List& args) {
        if (!alive.expired())
            onCoinsGranted(args.empty() ? Value() : args.front());
        return Value();
    });
    bridgeCall("listening for coin grants", [&] { DAZaviROV::listenForCurrencyEvent(grant); });
}

bool Root::isRewardVideoAvailable(const std::string& videoType, const std::string& title,
                                  const std::string& offer, const std::string& confirmation) const {
    if (!gameInsideQMWrapper)
        return false;
    // A bridge that throws counts as no video, since bridgeCall then returns false.
    return bridgeCall("asking for a video", [&] {
        return DAZaviROV::isRewardedVideoAvailable(videoType, title, offer, confirmation);
    });
}

void Root::requestVideo(std::string type, std::function<void()> onSuccess,
                        std::function<void()> onFail, const std::function<void()>& askHost) {
    // The type and both callbacks are stored before the host is asked, so an answer that arrives
    // during the call already finds them. A new request replaces those of the previous one.
    videoType = std::move(type);
    onVideoSucces = std::move(onSuccess);
    onVideoFail = std::move(onFail);
    // Alone there is no host to answer, so nothing is pending and nothing can pay.
    videoPending_ = gameInsideQMWrapper;
    if (gameInsideQMWrapper)
        bridgeCall("requesting a video", [&] { askHost(); });
}

void Root::playRewardVideo(const std::string& a_type, std::function<void()> onSuccess,
                           std::function<void()> onFail) {
    requestVideo(a_type, std::move(onSuccess), std::move(onFail),
                 [] { DAZaviROV::requestRewardedVideo(); });
}

void Root::showSurvey(std::function<void()> onSuccess, std::function<void()> onFail) {
    requestVideo(VIDEO_TYPE_SURVEY, std::move(onSuccess), std::move(onFail), [] {
        utils::qmtrace("Launching Survey");
        DAZaviROV::requestRewardedVideoFiltered(DAZaviROV::REWARD_VIDEO_STANDARD, "secondNeutral");
    });
}

void Root::onRewardVideoSucess() {
    // Cleared before the pending check, so even a success message that pays nothing resets it.
    show3rdPartyAd = false;
    utils::qmtrace("ON REWARD VIDEO SUCCESS " + videoType);
    if (!videoPending_)
        return;
    // The request is closed before any callback runs, so a callback may ask for another video
    // without its new state being wiped here.
    videoPending_ = false;
    onVideoFail = nullptr;
    // The callback leaves the request now, so a duplicated or late message finds nothing.
    auto success = std::exchange(onVideoSucces, nullptr);
    auto pay = [success = std::move(success)] {
        if (success)
            success();
    };
    if (videoType == VIDEO_TYPE_HINTS) {
        // The hint is saved at once and does not wait for the caption. With a run loop, the
        // callback follows about 500 + 2000 = 2500 ms after the success message.
        storage->setHintsLeft(storage->hintsLeft() + 1);
        runLater(kHintRewardDelayMs, [this, pay] { showHintUnlockedVideoReward(pay); });
    } else if (videoType == VIDEO_TYPE_LEVEL) {
        runLater(kLevelRewardDelayMs, pay);
    } else {
        pay();
    }
}

void Root::onRewardVideoEnded(const char* debugLine) {
    utils::qmtrace(debugLine);
    if (!videoPending_)
        return;
    videoPending_ = false;
    onVideoSucces = nullptr;
    // The slot is emptied before the call, so the callback can store a new request in it.
    if (auto fail = std::exchange(onVideoFail, nullptr))
        fail();
}

void Root::showHintUnlockedVideoReward(std::function<void()> pay) {
    using namespace platform::tween;
    auto text = utils::textPicture("+1 Hint", kHintFontSize, kHintColor, wid);
    auto caption = std::make_shared<platform::gpu::Sprite>();
    caption->setName("videoCoinRewardGFX");
    auto band = std::make_shared<platform::gpu::Quad>(wid, text->height(), 0x000000);
    band->setAlpha(kHintBandAlpha);
    // The band goes in before the text so that it is drawn behind it.
    caption->addChild(band);
    caption->addChild(text);
    // Cut to a whole number: a hei of 1001 gives 500. This places the top edge of the caption, not
    // its centre, at the middle.
    caption->setY(int(hei * 0.5));
    caption->setAlpha(0);
    addChild(caption);
    videoCoinRewardGFX = caption;

    // The tween functions hold the caption weakly, so a running fade does not keep it alive by
    // itself.
    std::weak_ptr<platform::gpu::Sprite> weak = caption;
    auto fadeTo = [weak](double alpha, double seconds, EaseFunction ease,
                         std::function<void()> then) {
        TweenProperty property{[weak] { return weak.lock()->alpha(); },
                               [weak](double a) { weak.lock()->setAlpha(a); }, alpha};
        Tween::to(TweenTarget::watched(weak.lock().get(), weak), seconds, {property},
                  {.ease = ease, .onComplete = std::move(then)});
    };
    // Runs after the fade-out. The field is cleared only if it still holds this caption, because a
    // later reward may have put its own there.
    auto leave = [this, weak, text] {
        auto shown = weak.lock();
        if (!shown)
            return;
        text->texture()->dispose();
        removeChild(shown.get(), true);
        if (videoCoinRewardGFX == shown)
            videoCoinRewardGFX.reset();
    };
    fadeTo(1, kHintFadeInSeconds, Ease::quintOut,
           [fadeTo, leave] { fadeTo(0, kHintFadeOutSeconds, Ease::quintIn, leave); });
    // The callback has its own timer and does not depend on the fades finishing.
    runLater(kHintCaptionMs, [pay] {
        // A function has no text of its own; the line names the slot it came from.
        utils::qmtrace(std::string("Root runOnCloseVideoCallback ") + kSuccessCallbackText);
        pay();
    });
}

// Without a run loop the step runs immediately, before this method returns, so callers must be
// ready for either order. Otherwise the handle of the delayed call is kept in videoSteps_.
void Root::runLater(double delayMs, std::function<void()> step) {
    auto* loop = platform::runtime::RunLoop::current();
    if (!loop) {
        step();
        return;
    }
    videoSteps_.push_back(loop->callLater(delayMs, std::move(step)));
}

}  // namespace hidden_objects

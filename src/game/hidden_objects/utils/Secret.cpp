/*
 * Turns touches on the stage into a string of L and R and runs an action once the whole string
 * equals a known code. The stage is known only after the sprite is added to it, so the touch
 * listener is attached then and not in the constructor. A touch passes from onTouch, which finds
 * its side, to onTap, which keeps the string and the time, and on a match to run.
 */
#include "game/hidden_objects/utils/Secret.h"

#include <cstring>

#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/SoundManager.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/touch/TouchEvent.h"
#include "platform/runtime/RunLoop.h"

namespace hidden_objects::utils {

namespace {

// No code is longer: a sequence past it can never match, so it stops growing.
constexpr size_t kLongestCode = std::char_traits<char>::length(Secret::CODE_RESET);

}  // namespace

Secret::Secret(std::function<void()> runDebug)
    : runDebug_(std::move(runDebug)), currentTime(now()) {
    setName("Secret");
    stageListeners_ += addEventListener(ADDED_TO_STAGE, [this](platform::events::Event& e) {
        if (e.target() != this || !stage())
            return;
        stageListeners_ += stage()->addEventListener(platform::gpu::TouchEvent::TOUCH,
                                                     [this](auto& event) { onTouch(event); });
    });
    stageListeners_ += addEventListener(REMOVED_FROM_STAGE, [this](platform::events::Event& e) {
        if (e.target() == this)
            stageListeners_.removeAll();
    });
}

double Secret::now() {
    auto* loop = platform::runtime::RunLoop::current();
    // While there is no run loop, time stands at 0 and no pause between taps is seen.
    return loop ? loop->now() : 0;
}

void Secret::onTouch(platform::events::Event& e) {
    auto* touchEvent = dynamic_cast<platform::gpu::TouchEvent*>(&e);
    if (!touchEvent || !stage())
        return;
    // Only the first touch that began counts, so two fingers landing in one event add one letter.
    // A touch exactly on the middle counts as right.
    for (const auto& touch : touchEvent->touches())
        if (touch.phase == platform::gpu::TouchPhase::Began) {
            onTap(touch.global.x < stage()->stageWidth() / 2);
            return;
        }
}

void Secret::onTap(bool left) {
    const double t = now();
    // The limit applies between neighbouring taps, not to the whole code: at 500, a tap 600 ms
    // after the last one becomes the first letter of a new string.
    if (t - currentTime > maxTimeMs)
        code_.clear();
    currentTime = t;
    if (code_.size() < kLongestCode)
        code_ += left ? 'L' : 'R';
    // The whole string is compared, not its end: a stray R before LRLL gives RLRLL, which matches
    // nothing. No code is the start of another, so an early match cuts none short.
    for (const char* known : {CODE_FINALE, CODE_RESET, CODE_DEBUG, CODE_CHEAT})
        if (code_ == known) {
            code_.clear();
            run(known);
            return;
        }
}

void Secret::run(const std::string& code) {
    auto* root = Root::inst;
    if (code == CODE_FINALE) {
        dispatchEventWith("complete", true);
    } else if (code == CODE_DEBUG) {
        if (runDebug_)
            runDebug_();
    } else if (root && root->debug) {
        // Only the reset and cheat codes get this far, so the else branch is the cheat.
        if (code == CODE_RESET)
            LocalStorage::getInstance(Root::GAME_ID).resetSavedData();
        else
            cheat = true;
        SoundManager::getInstance().playGameOverWon();
    }
}

}  // namespace hidden_objects::utils

/*
 * Builds the pause or settings panel as a vertical stack and carries out its button presses. The
 * constructor chooses the panel's top, adds the close button and starts the entrance, while
 * createContent and addButton share nextY as the running cursor for the next row. Resuming goes
 * through resume, the reversed entrance, onReverseAnimComplete and a fade before onResumeGame
 * runs; loading avatars skips the reversed entrance and only fades. Both paths share closing_, so
 * whichever starts first shuts out the other. Ending the game calls onEndGame directly, with no
 * animation.
 */
#include "game/hidden_objects/overlays/level/InGameMenuOverlay.h"

#include <algorithm>

#include "game/hidden_objects/AdDummy.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/ui/buttons/MenuButton.h"
#include "game/hidden_objects/utils/DrawUtils.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/tween/Ease.h"

namespace hidden_objects::overlays {

using platform::gpu::DisplayObject;
using platform::tween::Ease;
using ui::buttons::MenuButton;
using utils::toInt32;

namespace {
constexpr double kPanelTop = 0.09;
constexpr int32_t kAdY = 30;
// Between the host's advert box and the panel below it.
constexpr int32_t kAdGap = 12;
constexpr double kSpacer = 100;
constexpr double kTitleSize = 52;
constexpr double kButtonShare = 0.9;
constexpr double kButtonHeight = 80;
constexpr double kMaxButtonShare = 0.1;
constexpr double kButtonGap = 16;
constexpr double kFadeOutSeconds = 0.7;

// The name brings its own colon and no space is added, so "Music:" with the switch on reads
// "Music:On".
std::string switchLabel(const char* name, bool on) {
    return std::string(name) + (on ? "On" : "Off");
}
}  // namespace

InGameMenuOverlay::InGameMenuOverlay(std::function<void()> onEndGame,
                                     std::function<void()> onResumeGame, bool showSettingsMenu,
                                     std::function<void()> onLoadAvatars)
    : onEndGame(std::move(onEndGame)),
      onResumeGame(std::move(onResumeGame)),
      showSettingsMenu(showSettingsMenu),
      onLoadAvatars(std::move(onLoadAvatars)) {
    setName("InGameMenuOverlay");
    const int32_t top = toInt32(hei * kPanelTop);
    // The larger value wins: with a height of 1000 the panel would start near 90, but under the
    // advert box it can start no higher than 42 plus AD_BOX_HEIGHT, which keeps the two from
    // overlapping.
    setup(adAbovePanel() ? std::max(top, kAdY + AD_BOX_HEIGHT + kAdGap) : top, true);
    addCloseButton(whileAlive([this] { resume(); }));
    animateIn();
    show250Ad(kAdY);
}

bool InGameMenuOverlay::adAbovePanel() const {
    return gameInsideQMWrapper && Engine::SHOW_MORE_GAMES_BUTTON && !adBoxBesideGame();
}

void InGameMenuOverlay::createContent() {
    // Below the host's advert box the panel needs no room of its own for it.
    const int32_t spacer = adAbovePanel() ? 0 : toInt32(kSpacer * scaleFactor);
    // The placeholder is invisible; the gap itself comes from advancing nextY by the same spacer,
    // so the two must stay equal.
    auto adRoom = std::make_shared<AdDummy>(wid, spacer, 0);
    adRoom->setAlpha(0);
    contentLevel->addChild(adRoom);
    nextY += spacer;

    auto title = utils::DrawUtils::createTitleLabel(*contentLevel, 0, nextY, wid,
                                                    showSettingsMenu ? "Settings" : "Game paused",
                                                    kTitleSize * scaleFactor);
    // The height is read once, because it sets both how far above its place the title starts and
    // how far the next row moves down.
    const double titleHei = title->height();
    usedTeens_arr.push_back(fromTween(
        title, {property(title, &DisplayObject::y, &DisplayObject::setY, title->y() - titleHei),
                property(title, &DisplayObject::alpha, &DisplayObject::setAlpha, 0)}));
    nextY += toInt32(titleHei + 2 * vMargin);

    // Both sizes must be set before the first addButton call, which reads them. The height is
    // capped by the screen: at scaleFactor 1 and a height of 700 it is min(80, 70), so 70.
    buttonWid_ = toInt32(contentWid * kButtonShare);
    buttonHei_ = toInt32(std::min(kButtonHeight * scaleFactor, hei * kMaxButtonShare));
    auto& sound = SoundManager::getInstance();
    music_btn =
        addButton("musicButton", switchLabel("Music:", sound.MUSIC_ON), [this] { toggleMusic(); });
    soundBtn =
        addButton("soundButton", switchLabel("Sounds:", sound.SOUND_ON), [this] { toggleSound(); });
    if (showSettingsMenu) {
        addButton("Change Avatar", "Change Avatar", [this] { loadAvatars(); });
        addButton("Main Menu", "Main Menu", [this] { endGame(); });
    } else {
        addButton("End Game", "End Game", [this] { endGame(); });
        addButton("Resume Game", "Resume Game", [this] { resume(); });
    }
}

// Centres the button, places it at nextY and then moves nextY past it, so the order of calls is
// the order on screen.
std::shared_ptr<MenuButton> InGameMenuOverlay::addButton(const std::string& name,
                                                         const std::string& label,
                                                         std::function<void()> onPress) {
    auto button = std::make_shared<MenuButton>(buttonWid_, buttonHei_, label, buttonLabelSize,
                                               whileAlive(std::move(onPress)));
    button->setName(name);
    button->setX(toInt32((wid - buttonWid_) / 2.0));
    button->setY(nextY);
    contentLevel->addChild(button);
    nextY += buttonHei_ + toInt32(kButtonGap * scaleFactor);
    return button;
}

void InGameMenuOverlay::toggleMusic() {
    const bool on = !SoundManager::getInstance().MUSIC_ON;
    if (rootInst)
        rootInst->toggleMusic(on);
    // The label reads the state back from SoundManager instead of using the requested value, so
    // without a rootInst it keeps showing the setting in force.
    music_btn->setLabel(switchLabel("Music:", SoundManager::getInstance().MUSIC_ON));
}

void InGameMenuOverlay::toggleSound() {
    const bool on = !SoundManager::getInstance().SOUND_ON;
    if (rootInst)
        rootInst->toggleSoundFX(on);
    soundBtn->setLabel(switchLabel("Sounds:", SoundManager::getInstance().SOUND_ON));
}

void InGameMenuOverlay::resume() {
    if (closing_)
        return;
    // Set before the animation starts, so a second press during the exit cannot start it again.
    // Nothing here resets it.
    closing_ = true;
    remove250Ad();
    playTransitionOut();
}

// Second half of resume: the reversed entrance is done, and the fade leads to onResumeGame. Inside
// the configurator it stops after the base handling, with neither fade nor callback.
void InGameMenuOverlay::onReverseAnimComplete() {
    Overlay::onReverseAnimComplete();
    if (gameInsideConfigurator)
        return;
    fadeOutThen(onResumeGame);
}

void InGameMenuOverlay::endGame() {
    if (gameInsideConfigurator)
        return;
    if (onEndGame)
        onEndGame();
}

void InGameMenuOverlay::loadAvatars() {
    if (gameInsideConfigurator || closing_)
        return;
    closing_ = true;
    // Tweens still running are stopped first, so that the entrance does not keep moving items
    // during the fade.
    killOwnTweens();
    cleanButtons();
    remove250Ad();
    fadeOutThen(onLoadAvatars);
}

// The callback is taken by value and moved into the fade's completion handler, so the member it
// was copied from stays intact. An empty callback is allowed and skipped.
void InGameMenuOverlay::fadeOutThen(std::function<void()> then) {
    fadeTo(0, kFadeOutSeconds, Ease::quintOut, whileAlive([then = std::move(then)] {
               if (then)
                   then();
           }));
}

void InGameMenuOverlay::cleanUp() {
    // The advert may already have been removed by resume or loadAvatars; this call covers the
    // closings that went through neither. The overlay's own animations are stopped before the base
    // class cleans up.
    remove250Ad();
    if (anim)
        anim->kill();
    killOwnTweens();
    Overlay::cleanUp();
}

}  // namespace hidden_objects::overlays

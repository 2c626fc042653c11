/*
 * Offers quick launch at the main menu through a lock-screen extension. The constructor settles
 * once whether the feature runs: the setting must be "true" and the extension must accept
 * "initialize", otherwise active stays false and later game states return early. While it runs,
 * the settings button and an overlay action both end in showSettings, which passes the request to
 * the extension. Each reported game state puts the button on the stage or takes it off. The
 * instance lasts from the first getInstance call until shutdown.
 */
#include "host/qmgamewrapper/quicklaunch/QuickLaunchManager.h"

#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/overlays/OverlayManager.h"
#include "platform/classic/ImageNode.h"
#include "platform/classic/MouseEvents.h"
#include "platform/classic/PictureLoader.h"

namespace qmgamewrapper::quicklaunch {

using overlays::ActionManager;
using platform::classic::PictureLoader;

std::unique_ptr<QuickLaunchManager> QuickLaunchManager::INSTANCE;

namespace {

void debug(const std::string& line) {
    QMGameWrapper::debug(line);
}

}  // namespace

QuickLaunchManager& QuickLaunchManager::getInstance() {
    if (!INSTANCE)
        INSTANCE.reset(new QuickLaunchManager());
    return *INSTANCE;
}

void QuickLaunchManager::shutdown() {
    INSTANCE.reset();
}

QuickLaunchManager::QuickLaunchManager() {
    platform::classic::Stage* stage = nullptr;
    // Only a weak reference to the stage is kept, so the manager does not prolong its life. With
    // no host or stage the width falls back to 0, and showGameState later finds no stage to add
    // the button to.
    if (auto* host = QMGameWrapper::instance; host && host->stage()) {
        stage = host->stage();
        stage_ = std::static_pointer_cast<platform::classic::Stage>(stage->shared_from_this());
    }
    // The setting is tested first, so the extension is not even created while quick launch is
    // switched off.
    if (ALSettings::getSetting(SETTING) != "true" || !startExtension())
        return;
    active = true;
    makeSettingsButton(stage ? stage->stageWidth() : 0);
    settingsAction_ =
        ActionManager::handler([this](const ActionManager::Arguments&) { showSettings(); });
    ActionManager::registerAction(SETTINGS_ACTION, settingsAction_);
}

// The listeners and the action capture this, so they are detached before the button and the
// extension go. The null checks cover an instance that never became active.
QuickLaunchManager::~QuickLaunchManager() {
    listeners_.removeAll();
    if (settingsAction_)
        ActionManager::unregisterAction(SETTINGS_ACTION, settingsAction_);
    if (settingsButton && settingsButton->parent())
        settingsButton->parent()->removeChild(settingsButton.get());
    if (lockScreen_)
        lockScreen_->dispose();
}

bool QuickLaunchManager::startExtension() {
    lockScreen_ =
        platform::ext::ExtensionContext::createExtensionContext(EXTENSION_ID, CONTEXT_TYPE);
    if (!lockScreen_) {
        debug("QuickLaunchManager: no lock-screen extension; quick launch is off");
        return false;
    }
    // The context must already be in lockScreen_, since callExtension works on that member. A
    // failed start disposes and clears it, so the destructor does not dispose it a second time.
    if (!callExtension("initialize")) {
        debug("QuickLaunchManager: the lock-screen extension did not start; quick launch is off");
        lockScreen_->dispose();
        lockScreen_.reset();
        return false;
    }
    return true;
}

void QuickLaunchManager::makeSettingsButton(double stageWidth) {
    settingsButton = std::make_shared<platform::classic::Group>();
    settingsButton->setName(BUTTON_NAME);
    settingsButton->setButtonMode(true);
    auto picture = std::make_shared<PictureLoader>();
    // The listener gets weak references, so it does not own the very picture it is attached to.
    std::weak_ptr<PictureLoader> weakPicture = picture;
    std::weak_ptr<platform::classic::Group> weakButton = settingsButton;
    // The button's right edge meets the stage's as it was when quick launch started.
    listeners_ += picture->addEventListener(
        PictureLoader::COMPLETE, [weakPicture, weakButton, stageWidth](auto&) {
            auto p = weakPicture.lock();
            auto button = weakButton.lock();
            if (!p || !p->content() || !button)
                return;
            p->content()->setSmoothing(true);
            // The position needs the loaded picture's width: a stage 800 wide and a picture 64
            // wide put the button at x = 736.
            button->setPosition(stageWidth - p->content()->width(), 0);
        });
    listeners_ += picture->addEventListener(PictureLoader::IO_ERROR, [](auto&) {
        debug(std::string("QuickLaunchManager: cannot show ") + BUTTON_PICTURE);
    });
    picture->load(BUTTON_PICTURE);
    settingsButton->addChild(picture);
    listeners_ += settingsButton->addEventListener(platform::classic::mouse_events::CLICK,
                                                   [this](auto&) { showSettings(); });
}

bool QuickLaunchManager::callExtension(const std::string& functionName) {
    if (!lockScreen_)
        return false;
    auto result = lockScreen_->call(functionName);
    if (!result.ok()) {
        debug("QuickLaunchManager: " + functionName + " failed: " + *result.error);
        return false;
    }
    return true;
}

void QuickLaunchManager::showSettings() {
    callExtension("showSettings");
}

void QuickLaunchManager::checkOverlaysWithGameLocation(const std::string& gameState) {
    getInstance().showGameState(gameState);
}

void QuickLaunchManager::showGameState(const std::string& gameState) {
    if (!active)
        return;
    if (gameState != "main_menu") {
        // The button has no parent when it is not shown, for example if the first state is not the
        // main menu.
        if (settingsButton->parent())
            settingsButton->parent()->removeChild(settingsButton.get());
        return;
    }
    // The result is ignored: the button and the overlays appear even when the opt-in call fails.
    callExtension("showOptIn");
    if (auto stage = stage_.lock())
        stage->addChild(settingsButton);
    overlays::OverlayManager::checkOverlaysWithGameLocation(OVERLAY_LOCATION);
}

}  // namespace qmgamewrapper::quicklaunch

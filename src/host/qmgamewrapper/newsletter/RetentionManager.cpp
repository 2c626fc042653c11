/*
 * Turns setting eml into a menu button and a sign-up panel, and takes both through their life on
 * the host's stage. The constructor makes the button, reads the settings and schedules the panel's
 * file; without the setting it stops early, and useEmail stays false to switch off both entry
 * points. Game states then add or remove the button, while an advert request may put up the panel,
 * which holds the game's input off until closePanel() turns it on again. Button clicks and panel
 * commands meet in sendEmail(), which has SignUpMail build the link. Pending loads, listeners and
 * commands refer back to the manager, so its end has to cut them off.
 */
#include "host/qmgamewrapper/newsletter/RetentionManager.h"

#include <charconv>
#include <cmath>

#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/FileStorage.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/commands/InlineCommand.h"
#include "host/qmgamewrapper/commands/StageButtonAdapter.h"
#include "host/qmgamewrapper/newsletter/SignUpMail.h"
#include "host/qmgamewrapper/tracking/TrackingManager.h"
#include "platform/classic/MouseEvents.h"
#include "platform/classic/PictureLoader.h"
#include "platform/classic/document/Document.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/runtime/Log.h"
#include "platform/sys/LinkOpener.h"

namespace qmgamewrapper::newsletter {

using platform::classic::Group;
using platform::classic::PictureLoader;
using tracking::TrackingManager;

// Null before the first getInstance() and again after shutdown(); a later getInstance() then
// builds a new manager that reads the settings afresh.
std::unique_ptr<RetentionManager> RetentionManager::INSTANCE;

namespace {

void debug(const std::string& line) {
    QMGameWrapper::debug(line);
}

// Any value other than exactly "portrait" counts as landscape, an empty one included.
bool landscape() {
    return QMGameWrapper::ORIENTATION != "portrait";
}

/// A number of a setting, or the fallback when it is absent or not a number.
double numberOr(const std::optional<std::string>& text, double fallback) {
    if (!text)
        return fallback;
    double value = 0;
    const char* end = text->data() + text->size();
    // from_chars skips no blanks and stops at the first character it cannot use, so the whole text
    // must be consumed: "80" gives 80, while "80px", " 80" and "" give the fallback. The isfinite
    // test also turns away "inf" and "nan", which parse without error but would spoil the button's
    // position.
    auto [at, error] = std::from_chars(text->data(), end, value);
    return error == std::errc() && at == end && std::isfinite(value) ? value : fallback;
}

}  // namespace

RetentionManager& RetentionManager::getInstance() {
    if (!INSTANCE)
        INSTANCE.reset(new RetentionManager());
    return *INSTANCE;
}

void RetentionManager::shutdown() {
    INSTANCE.reset();
}

// The stage is held weakly, so the manager does not keep it alive. With no host or stage at this
// moment stage_ stays empty for good: the button is then never added, and offerPanel() answers
// false.
RetentionManager::RetentionManager() {
    if (auto* host = QMGameWrapper::instance; host && host->stage())
        stage_ =
            std::static_pointer_cast<platform::classic::Stage>(host->stage()->shared_from_this());
    if (!ALSettings::getSetting(SETTING))
        return;
    useEmail = true;
    makeMenuButton();
    readSettings();
    loadPanel();
}

// The pending load and the click listener capture this, so they are cut off before any member goes
// away. A panel still on the stage is closed through closePanel() rather than just removed,
// because that also gives the game its input back.
RetentionManager::~RetentionManager() {
    panelLoad_.cancel();
    listeners_.removeAll();
    if (menuButton && menuButton->parent())
        menuButton->parent()->removeChild(menuButton.get());
    if (optInOverlay && optInOverlay->parent())
        closePanel();
}

void RetentionManager::makeMenuButton() {
    menuButton = std::make_shared<Group>();
    menuButton->setName(BUTTON_NAME);
    menuButton->setButtonMode(true);
    // Only a starting value: showGameState() sets the position from yLocation_ before the button
    // goes on the stage.
    menuButton->setY(DEFAULT_Y);
    auto picture = std::make_shared<PictureLoader>();
    // The picture's own listener holds it weakly; a strong pointer there could keep the picture
    // alive through its own callback.
    std::weak_ptr<PictureLoader> weakPicture = picture;
    listeners_ += picture->addEventListener(PictureLoader::COMPLETE, [weakPicture](auto&) {
        if (auto p = weakPicture.lock(); p && p->content())
            p->content()->setSmoothing(true);
    });
    listeners_ += picture->addEventListener(PictureLoader::IO_ERROR, [](auto&) {
        debug(std::string("RetentionManager: cannot show ") + BUTTON_PICTURE);
    });
    // Started after both listeners are in place, so that neither outcome can be missed.
    picture->load(BUTTON_PICTURE);
    menuButton->addChild(picture);
    listeners_ +=
        menuButton->addEventListener(platform::classic::mouse_events::CLICK, [this](auto&) {
            TrackingManager::trackCustomEvent("EmailOpenedFromMenu");
            sendEmail(SignUpMail::FROM_MENU);
        });
}

// Each absent setting leaves the member's default in place. yLocation is in design units;
// showGameState() multiplies it by the vertical scale.
void RetentionManager::readSettings() {
    if (auto source = ALSettings::getSubSetting(SETTING, "name"))
        signUpSource = *source;
    if (auto list = ALSettings::getSubSetting(SETTING, "list")) {
        // The address goes into a mail link: anything but a plain address could add
        // recipients or fields of its own.
        if (SignUpMail::isAddress(*list))
            listAddress = *list;
        else
            debug(
                "RetentionManager: the list address of setting eml is not an e-mail address; "
                "the default list is used");
    }
    yLocation_ = numberOr(ALSettings::getSubSetting(SETTING, "yLocation"), DEFAULT_Y);
}

// The orientation at construction picks the file, and a later change does not load the other one.
// With a run loop the panel is still null when the constructor returns, so an offer made in the
// same turn is answered with false.
void RetentionManager::loadPanel() {
    const std::string path =
        FileStorage::getFilePath(landscape() ? PANEL_LANDSCAPE : PANEL_PORTRAIT);
    auto* loop = platform::runtime::RunLoop::current();
    auto load = [this, path] {
        std::string error;
        auto doc = platform::classic::document::Document::load(path, &error);
        if (!doc) {
            debug("RetentionManager: Error loading overlay");
            return;
        }
        debug("RetentionManager: optIn Overlay load complete");
        optInOverlay = doc->root;
        bindButtons(*optInOverlay);
        // Shown without either button, the panel could not be closed and would keep the
        // game's input off for good.
        if (!boundSignUp_ || !boundNoThanks_) {
            debug(std::string("RetentionManager: the sign-up panel has no ") +
                  (boundSignUp_ ? "btn_noThanks" : "btn_signUp") + " button; it is never shown");
            optInOverlay.reset();
        }
    };
    // The file is read on a later turn, as a loader's would be.
    if (loop)
        panelLoad_ = loop->callLater(0, load);
    else
        load();
}

// Walks the children of one group and attaches a command to each of the two buttons it finds by
// name. For a root holding [A[btn_signUp], btn_noThanks], the call for A binds the first button
// and the root's own loop the second. A button inside the root's second child would not be found.
// The flags add up over the recursion, and loadPanel() reads them once the outermost call is back.
void RetentionManager::bindButtons(Group& container) {
    debug("children in optInOverlay: " + std::to_string(container.numChildren()));
    std::weak_ptr<int> alive = alive_;
    // The commands belong to the panel's buttons and may outlive the manager. They therefore test
    // the weak alive pointer before they touch this; the pointer expires when alive_ is destroyed
    // with the manager.
    auto command = [this, alive](const char* label, void (RetentionManager::*action)()) {
        return std::make_shared<commands::InlineCommand>(
            label, [this, alive, action](const platform::value::List&) {
                if (!alive.expired())
                    (this->*action)();
            });
    };
    for (int i = 0; i < container.numChildren(); ++i) {
        auto child = container.getChildAt(i);
        debug("child name: " + child->name());
        auto group = std::dynamic_pointer_cast<Group>(child);
        // Only the chain of first children is searched deeper, with all their siblings.
        if (i == 0 && group)
            bindButtons(*group);
        if (!group)
            continue;
        if (child->name() == "btn_signUp") {
            commands::StageButtonAdapter(group,
                                         command("userSignUp", &RetentionManager::signUpFromPanel));
            boundSignUp_ = true;
        } else if (child->name() == "btn_noThanks") {
            commands::StageButtonAdapter(group,
                                         command("userNoThanks", &RetentionManager::decline));
            boundNoThanks_ = true;
        }
    }
}

// The two directions are scaled independently, so the picture may be stretched. A landscape stage
// of 2048 by 900 gives 2048 / 1024 = 2 and 900 / 600 = 1.5. The design sizes are doubles, which
// keeps the fractions.
std::pair<double, double> RetentionManager::scaleFactors() const {
    auto s = stage();
    if (!s || ALSettings::getSetting("stg") != "noScaleForced")
        return {1, 1};
    const double designW = landscape() ? 1024 : 600, designH = landscape() ? 600 : 1024;
    return {s->stageWidth() / designW, s->stageHeight() / designH};
}

void RetentionManager::receiveGameState(const std::string& state) {
    getInstance().showGameState(state);
}

void RetentionManager::showGameState(const std::string& state) {
    debug("RetentionManager: received game state: " + state);
    if (!useEmail || !menuButton)
        return;
    auto s = stage();
    if (state == "main_menu") {
        if (!s)
            return;
        auto [sx, sy] = scaleFactors();
        // With yLocation 50 and a vertical scale of 1.5 the button sits at 75, the same relative
        // height as in the design.
        menuButton->setPosition(0, yLocation_ * sy);
        menuButton->setScaleX(sx);
        menuButton->setScaleY(sy);
        s->addChild(menuButton);
    } else if (menuButton->parent()) {
        menuButton->parent()->removeChild(menuButton.get());
    }
}

bool RetentionManager::showEmailSignUpAd() {
    return getInstance().offerPanel();
}

bool RetentionManager::offerPanel() {
    if (!useEmail)
        return false;
    // Only the exact text "false" turns the offer off; an absent setting compares unequal and
    // leaves it on.
    if (ALSettings::getSubSetting(SETTING, "showEmailAd") == "false") {
        debug("RetentiondManager: Email Ad Disabled");
        return false;
    }
    // Without its panel nothing would show: the caller shows its advert instead.
    if (!optInOverlay || !stage()) {
        debug("RetentionManager: sign-up panel not loaded; the advert shows instead");
        return false;
    }
    debug("RetentiondManager: showEmailSignUpAd");
    showPanel();
    return true;
}

// Relies on offerPanel() having checked the panel and the stage, since both are used here without
// a test. A panel that is already up is left alone, and the offer still counts as accepted.
void RetentionManager::showPanel() {
    auto s = stage();
    if (optInOverlay->parent())
        return;
    if (ALSettings::getSetting("stg") == "noScaleForced") {
        auto [sx, sy] = scaleFactors();
        optInOverlay->setScaleX(sx);
        optInOverlay->setScaleY(sy);
    }
    optInOverlay->setPosition(0, 0);
    // Input goes off here and comes back in closePanel(), so whatever takes the panel down has to
    // go through that method.
    setGameInput(false);
    s->addChild(optInOverlay);
}

// The panel is only detached and stays in optInOverlay, so a later offer can show it again without
// reading the file.
void RetentionManager::closePanel() {
    if (optInOverlay && optInOverlay->parent())
        optInOverlay->parent()->removeChild(optInOverlay.get());
    setGameInput(true);
}

// Works on the root of the GPU display. A host without such a display has nothing to stop or
// resume, and the call just logs that.
void RetentionManager::setGameInput(bool on) {
    auto* host = QMGameWrapper::instance;
    auto* root = host && host->usesGpuDisplay && host->gpuDisplayReference
                     ? host->gpuDisplayReference->root()
                     : nullptr;
    if (!root) {
        debug(on ? "RetentionManager: no game display to resume"
                 : "RetentionManager: no game display to stop");
        return;
    }
    root->setTouchable(on);
}

// The panel closes whether or not a mail app opened, so the player always gets back to the game.
void RetentionManager::signUpFromPanel() {
    TrackingManager::trackCustomEvent("EmailOpenedFromAd");
    sendEmail(SignUpMail::FROM_AD);
    closePanel();
}

void RetentionManager::decline() {
    TrackingManager::trackCustomEvent("EmailCancelledFromAd");
    closePanel();
}

// fromSource affects the subject line, which tells the list's owner where the sign-up began. The
// address was checked when the settings were read; here it goes into the link as it is.
void RetentionManager::sendEmail(const std::string& fromSource) {
    debug("RetentionManager: Opening Email");
    const std::string link = SignUpMail::link(
        listAddress, SignUpMail::subject(fromSource, signUpSource), SignUpMail::body());
    if (platform::sys::LinkOpener::open(link))
        platform::runtime::Log::debug("RetentionManager: the sign-up mail opens " + fromSource);
    debug("RetentionManager: Email should have opened");
}

}  // namespace qmgamewrapper::newsletter

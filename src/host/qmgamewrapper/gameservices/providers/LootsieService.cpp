/*
 * Awards achievements through the Lootsie extension from three sources: a repeating timer, the end
 * of a level and direct grants. initialize() makes the timer and the store button, and
 * receiveGameState() uses the button unchecked, so initialize() must run first; create() sees to
 * that before it registers the service. The button and displayAchievements() open the same web
 * view.
 */
#include "host/qmgamewrapper/gameservices/providers/LootsieService.h"

#include "host/core/LeadingInteger.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/gameservices/GameServicesManager.h"

namespace qmgamewrapper::gameservices::providers {

namespace {

void debug(const std::string& line) {
    QMGameWrapper::debug(line);
}

}  // namespace

std::shared_ptr<LootsieService> LootsieService::create() {
    debug("Creating Lootsie Game Service");
    std::shared_ptr<LootsieService> service(new LootsieService());
    service->initialize();
    GameServicesManager::addProvider(service);
    return service;
}

LootsieService::~LootsieService() {
    timerListeners_.removeAll();
}

// The period in milliseconds: a missing, unreadable, zero or negative value gives 120000, and a
// positive one below the minimum is raised to it. So 5000 becomes 10000, and 30000 stays.
double LootsieService::timerDelay() {
    const auto text = ALSettings::getSubSetting(SETTING, "timer");
    const auto period = text ? core::LeadingInteger::parse(*text) : std::nullopt;
    if (!period || *period <= 0)
        return TIMER_DELAY;
    if (*period < MIN_TIMER_DELAY) {
        debug("Lootsie: the award timer of setting lts is too short; it waits 10 s");
        return MIN_TIMER_DELAY;
    }
    return *period;
}

void LootsieService::initialize() {
    // The app key is a build setting: it goes to the extension and nowhere else.
    lootsie_.init(ALSettings::getSubSetting(SETTING, "id").value_or(""));
    if (auto location = ALSettings::getSubSetting(SETTING, "location"))
        displayLocation_ = *location;

    // A repeated initialize() replaces the timer, so the old one's listener is dropped while that
    // timer still exists.
    timerListeners_.removeAll();
    timer_ = std::make_unique<platform::runtime::Timer>(timerDelay());
    timerListeners_ += timer_->addEventListener(platform::runtime::Timer::TIMER, [this](auto&) {
        debug("Lootsie:: onTimer - award achievement");
        award("timer");
    });
    timer_->start();

    storeButton_ =
        std::make_unique<StoreButton>(BUTTON_NAME, BUTTON_PICTURE, [this] { onStoreClick(); });
}

void LootsieService::award(const std::string& achievementId) {
    lootsie_.awardAchievement(achievementId);
}

void LootsieService::onStoreClick() {
    // The badge stays at 0 until the next main menu sets it to 1 again.
    storeButton_->setBadge("0");
    lootsie_.showWebView();
}

void LootsieService::displayAchievements() {
    lootsie_.showWebView();
}

void LootsieService::grantAchievement(const std::string& achievementId) {
    debug("Lootsie: award achievement " + achievementId);
    award(achievementId);
}

// "level_end" also takes the else branch below, so it both awards and hides the button.
void LootsieService::receiveGameState(const std::string& state) {
    if (state == "level_end")
        award("levelComplete");
    if (state == "main_menu") {
        storeButton_->setBadge("1");
        storeButton_->show();
    } else {
        storeButton_->hide();
    }
}

void LootsieService::toggleTimer(bool on) {
    if (!timer_)
        return;
    if (on)
        timer_->start();
    else
        timer_->stop();
}

}  // namespace qmgamewrapper::gameservices::providers

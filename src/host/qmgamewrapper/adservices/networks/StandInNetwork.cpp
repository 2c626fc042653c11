/*
 * Plays the part of an ad network's native extension, so that an adapter's requests end in an
 * advert drawn on the stage or in a refusal. install() reads an option and registers an object
 * under the adapter's own extension id; the adapter's calls then arrive in call(), which answers
 * by function name. Requests for an advert go on to show(), which puts the drawn group on the
 * stage and makes the application inactive until a click runs close(). The refuses_ flag, set at
 * construction, turns those requests down instead.
 */
#include "host/qmgamewrapper/adservices/networks/StandInNetwork.h"

#include <map>
#include <set>

#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/adservices/networks/AdBudizAd.h"
#include "host/qmgamewrapper/adservices/networks/AdMobAd.h"
#include "host/qmgamewrapper/adservices/networks/AppNextAd.h"
#include "host/qmgamewrapper/adservices/networks/AppSponsorAd.h"
#include "host/qmgamewrapper/adservices/networks/ChartBoostAd.h"
#include "host/qmgamewrapper/adservices/networks/FuseBoxAd.h"
#include "host/qmgamewrapper/adservices/networks/GameHouseAd.h"
#include "host/qmgamewrapper/adservices/networks/HeyzapAd.h"
#include "host/qmgamewrapper/adservices/networks/HualeAd.h"
#include "host/qmgamewrapper/adservices/networks/LoopMeAd.h"
#include "host/qmgamewrapper/adservices/networks/MobileCoreAd.h"
#include "host/qmgamewrapper/adservices/networks/XplodeAd.h"
#include "platform/classic/MouseEvents.h"
#include "platform/classic/ShapeNode.h"
#include "platform/classic/Stage.h"
#include "platform/classic/TextBox.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Log.h"

namespace qmgamewrapper::adservices::networks {

using platform::ext::CallResult;
using platform::value::List;
using platform::value::Value;

namespace {

/// The calls with which the adapters ask their networks for an advert.
const std::set<std::string>& showCalls() {
    // Matched by name alone, whichever network is played. Apart from presentInterstitialAd, which
    // has its own branch, a name absent here gets a plain reply and draws nothing.
    static const std::set<std::string> calls = {
        "loadInterstitial", "presentAd",        "showPopup",        "show",
        "showAd",           "presentPromotion", "showInterstitial", "showOfferwall",
    };
    return calls;
}

constexpr uint32_t kAdvertColour = 0x1F4E79;
constexpr uint32_t kTextColour = 0xFFFFFF;

}  // namespace

StandInNetwork::StandInNetwork(std::string network, bool refuses)
    : network_(std::move(network)), refuses_(refuses) {}

StandInNetwork::~StandInNetwork() {
    if (showing())
        advert_->parent()->removeChild(advert_.get());
}

std::optional<std::string> StandInNetwork::extensionIdOf(const std::string& network) {
    static const std::map<std::string, std::string> ids = {
        {AdMobAd::NAME, AdMobAd::EXTENSION_ID},
        {AppSponsorAd::NAME, AppSponsorAd::EXTENSION_ID},
        {AppNextAd::NAME, AppNextAd::EXTENSION_ID},
        {LoopMeAd::NAME, LoopMeAd::EXTENSION_ID},
        {HualeAd::NAME, HualeAd::EXTENSION_ID},
        {XplodeAd::NAME, XplodeAd::EXTENSION_ID},
        {AdBudizAd::NAME, AdBudizAd::EXTENSION_ID},
        {FuseBoxAd::NAME, FuseBoxAd::EXTENSION_ID},
        {GameHouseAd::NAME, GameHouseAd::EXTENSION_ID},
        {ChartBoostAd::NAME, ChartBoostAd::EXTENSION_ID},
        {HeyzapAd::NAME, HeyzapAd::EXTENSION_ID},
        {MobileCoreAd::NAME, MobileCoreAd::EXTENSION_ID},
    };
    auto it = ids.find(network);
    return it == ids.end() ? std::nullopt : std::optional(it->second);
}

bool StandInNetwork::install(const std::string& option) {
    // "huale:refuse" gives the network huale and refuses true. Without a colon find() gives npos,
    // so substr() keeps the whole text and refuses is false; any other word after the colon also
    // leaves it false.
    const auto colon = option.find(':');
    const std::string network = option.substr(0, colon);
    const bool refuses = colon != std::string::npos && option.substr(colon + 1) == "refuse";
    const auto id = extensionIdOf(network);
    if (!id)
        return false;
    // Must run before the adapter is made: NetworkSdk opens its context once, in its constructor.
    platform::ext::ExtensionRegistry::install(*id,
                                              std::make_shared<StandInNetwork>(network, refuses));
    platform::runtime::Log::debug("stand-in network " + network +
                                  (refuses ? ": it refuses every advert" : ": it has adverts"));
    return true;
}

CallResult StandInNetwork::call(const std::string&, const std::string& functionName,
                                const List& args) {
    // True even when refusing, so that GameHouseAd still registers and its requests reach the
    // refusal.
    if (functionName == "isSupported")
        return CallResult::reply(true);
    if (functionName == "isReady")
        return CallResult::reply(!refuses_);
    // showStickee draws nothing here, so MobileCoreAd is told there is no widget to hide.
    if (functionName == "isStickeeShowing")
        return CallResult::reply(false);
    if (functionName == "startSession") {
        // Raised inside the adapter's constructor, before the reply. The session starts even when
        // adverts are refused, which leaves the refusal to the availability check.
        raiseStatus(FuseBoxAd::SESSION_START_RECEIVED, "");
        return CallResult::reply();
    }
    if (functionName == "checkAdAvailable") {
        // The callback runs before this call replies. With adverts it gets [true, 0] and FuseBoxAd
        // calls showAd from within it; when refusing it gets [false, 0], and the reply itself is
        // still no error.
        if (!args.empty())
            args[0].call({!refuses_, 0});
        return CallResult::reply();
    }
    // The refusal is an ordinary reply with another text, which GameHouseAd tells from "Presented"
    // by comparing.
    if (functionName == "presentInterstitialAd")
        return refuses_ ? CallResult::reply("NotPresented") : show(GameHouseAd::PRESENTED);
    if (showCalls().contains(functionName))
        return show({});
    return CallResult::reply();
}

CallResult StandInNetwork::show(const Value& shownAnswer) {
    if (refuses_)
        return CallResult::nativeError("no advert");
    auto* host = QMGameWrapper::instance;
    auto* stage = host ? host->stage() : nullptr;
    if (!stage)
        return CallResult::nativeError("no stage to show the advert on");
    // Drawn at the first show, to the stage's size at that moment, and kept for later ones.
    if (!advert_)
        drawAdvert(stage->stageWidth(), stage->stageHeight());
    stage->addChild(advert_);
    platform::runtime::Log::debug("stand-in network " + network_ + ": advert shown");
    platform::runtime::Application::instance().setActive(false);
    // Raised before the reply, so HualeAd already holds the Back key when its show call returns.
    if (network_ == HualeAd::NAME)
        raiseStatus(HualeAd::SCREEN_SHOWN, "advert");
    return CallResult::reply(shownAnswer);
}

void StandInNetwork::close() {
    // With no advert up nothing happens, so a repeated call raises no second closed event.
    if (!showing())
        return;
    advert_->parent()->removeChild(advert_.get());
    platform::runtime::Log::debug("stand-in network " + network_ + ": advert closed");
    platform::runtime::Application::instance().setActive(true);
    // Without this event HualeAd would keep screenShowing_ true and go on taking the Back key.
    if (network_ == HualeAd::NAME)
        raiseStatus(HualeAd::SCREEN_CLOSED, "advert");
}

void StandInNetwork::drawAdvert(int width, int height) {
    advert_ = std::make_shared<platform::classic::Group>();
    advert_->setName(ADVERT_NAME);
    auto backdrop = std::make_shared<platform::classic::ShapeNode>();
    backdrop->drawing().beginFill(kAdvertColour, 1);
    backdrop->drawing().drawRect(0, 0, width, height);
    backdrop->drawing().endFill();
    backdrop->changed();
    advert_->addChild(backdrop);
    auto text = std::make_shared<platform::classic::TextBox>();
    auto style = text->defaultStyle();
    style.font = "Arial";
    style.size = 28;
    style.color = kTextColour;
    style.align = platform::classic::text::TextAlign::Center;
    text->setDefaultStyle(style);
    text->setSize(width, 80);
    text->setText("Advert of " + network_ + "\nTap to close");
    // Centres the 80-high box: at a height of 600 it runs from 260 to 340. Dividing by 2.0 keeps
    // the half of an odd height.
    text->setPosition(0, height / 2.0 - 40);
    text->setMouseEnabled(false);
    advert_->addChild(text);
    // The listener sits on the group and the backdrop fills the stage, so a click anywhere on the
    // advert closes it; the text takes no clicks of its own.
    listeners_ += advert_->addEventListener(platform::classic::mouse_events::CLICK,
                                            [this](auto&) { close(); });
}

}  // namespace qmgamewrapper::adservices::networks

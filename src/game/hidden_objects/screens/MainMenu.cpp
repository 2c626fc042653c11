/*
 * Builds the main menu when it reaches the stage, plays its intro and runs what the pressed button
 * stands for. Buttons and sound panel must exist before buildIntro, which gathers them into one
 * timeline; animateOut later reverses that same timeline before a leaving action runs.
 * inTransition is shared by both and makes presses count for nothing while the timeline moves.
 * Callbacks that may fire late check the alive_ token, which cleanUp replaces to cut them off.
 */
#include "game/hidden_objects/screens/MainMenu.h"

#include <cstdio>

#include "game/dazavirov/DAZaviROV.h"
#include "game/hidden_objects/AdController.h"
#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/CrossPromotionSplash.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/overlays/unlock/LotteryUnavailable.h"
#include "game/hidden_objects/overlays/unlock/TokensGenericUnlock.h"
#include "game/hidden_objects/ui/buttondrawer/LinkButton.h"
#include "game/hidden_objects/ui/buttondrawer/MusicButton.h"
#include "game/hidden_objects/ui/buttondrawer/SoundButton.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "game/hidden_objects/utils/LogToScreen.h"
#include "game/hidden_objects/utils/Secret.h"
#include "game/hidden_objects/utils/executeAfterFrames.h"
#include "platform/http/PercentEncoding.h"
#include "platform/sys/LinkOpener.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenClock.h"
#include "platform/value/Value.h"

namespace hidden_objects::screens {

using platform::gpu::Container3D;
using platform::gpu::DisplayObject;
using platform::tween::Ease;
using platform::tween::Tween;
using platform::tween::TweenProperty;
using ui::buttons::MainMenuButton;
using utils::toInt32;

namespace {

// Names the alignment for the debug listing. The final return serves a value outside the
// enumerators, which a cast could produce.
const char* alignName(platform::classic::text::TextAlign align) {
    using platform::classic::text::TextAlign;
    switch (align) {
        case TextAlign::Left:
            return "left";
        case TextAlign::Center:
            return "center";
        case TextAlign::Right:
            return "right";
        case TextAlign::Justify:
            return "justify";
    }
    return "left";
}

// Button positions are fractions of the stage: the play button's top of its height, the two
// columns of its width. On a stage 1000 wide the columns start at 80 and 550.
constexpr double kPlayTop = 0.38;
constexpr double kLeftColumn = 0.08;
constexpr double kRightColumn = 0.55;
// Serves as the unit for the gaps between rows, so that spacing grows with the stage height.
constexpr double kRegularHeight = 0.075;
constexpr const char* kGlimmerfoldPackage = "com.quillmarsh.glimmerfold";

}  // namespace

MainMenu::MainMenu() {
    setName("MainMenu");
}

MainMenu::~MainMenu() = default;

void MainMenu::onAddedToStage() {
    // addButton puts each button into this container and buildIntro searches it by name, so it
    // comes before both.
    buttonLevel = std::make_shared<Container3D>();
    buttonLevel->setName("buttonLevel");
    addChild(buttonLevel);
    init3D();
    // Read before buildButtons, which uses it to decide whether the product button exists and on
    // which side the cross-promotion button goes.
    useGLF = Engine::SHOW_GLIMMERFOLD;
    askHost();
    if (rootInst)
        rootInst->createBG(true, -1, -1, -1, 0);
    buildButtons();
    addSoundPanel();
    buildIntro();
    if (rootInst)
        rootInst->onBackButtonPressed = nullptr;
    std::weak_ptr<int> alive = alive_;
    addChild(std::make_shared<utils::Secret>([this, alive] {
        if (!alive.expired())
            runDebug();
    }));
}

// Does nothing outside the wrapper or without a root. show3rdPartyAd is tested before it is raised
// at the end, so a visit that finds it false shows no ad but prepares one for a later visit.
void MainMenu::askHost() {
    if (!gameInsideQMWrapper || !rootInst)
        return;
    if (rootInst->show3rdPartyAd) {
        AdController::show(AdController::AD_MENU);
        // This listener has no token check; it depends on cleanUp emptying rootListeners_.
        // coins_btn is tested when the event arrives, since it may not exist then.
        if (useCoins)
            rootListeners_ += rootInst->addEventListener(Root::COINS_AWARDED, [this](auto& e) {
                if (coins_btn)
                    coins_btn->showCoinsRewardAnim(e.data().asInt(0));
            });
    }
    dazavirov::DAZaviROV::reportGameState(dazavirov::DAZaviROV::GAMESTATE_MAIN_MENU);
    rootInst->show3rdPartyAd = true;
    // The same amount goes into all the texts: a videoAwardCost of 20 gives "Award 20 Coins" and
    // "+20 Coins awarded!".
    const std::string n = std::to_string(config->videoAwardCost);
    dazavirov::DAZaviROV::isRewardedVideoAvailable(dazavirov::DAZaviROV::REWARD_VIDEO_STANDARD,
                                                   "Extra Coins", "Award " + n + " Coins",
                                                   "+" + n + " Coins awarded!");
}

// The action isn't handed to the button directly: a press goes to animateOut, which decides
// whether to run it at once or after the outro. The order of calls matters, as buttons_ is also
// the order in which the intro starts them.
std::shared_ptr<MainMenuButton> MainMenu::addButton(const std::string& id, const std::string& label,
                                                    const std::string& type, int32_t x, int32_t y,
                                                    bool outro, Action action, bool locked,
                                                    const std::string& icon) {
    std::weak_ptr<int> alive = alive_;
    auto button = std::make_shared<MainMenuButton>(
        x, y, label,
        [this, alive, id, outro, action](MainMenuButton&) {
            if (!alive.expired())
                animateOut(id, outro, action);
        },
        id, type, locked, icon);
    // The choice is made at the press: from then on the menu is on its way out.
    button->onPressStarted = [this, alive, outro](MainMenuButton&) {
        // These tests mirror the guard in animateOut, so a press that would be ignored there
        // doesn't mark the menu as leaving.
        if (!alive.expired() && outro && !inTransition && !gameInsideConfigurator)
            handingOver_ = true;
    };
    buttonLevel->addChild(button);
    buttons_.push_back(button);
    return button;
}

// Lays the buttons out from top to bottom. Each row starts from the measured bottom of a button in
// the row above, so a change of one button's height moves all that follows.
void MainMenu::buildButtons() {
    const int32_t r = toInt32(hei * kRegularHeight);
    const int32_t left = toInt32(wid * kLeftColumn);
    const int32_t right = toInt32(wid * kRightColumn);
    // The width comes from the configuration because the x is needed before the button is
    // constructed.
    auto centred = [this](const std::string& type) {
        return toInt32((wid - Config::buttonsConfig[type].width) / 2);
    };
    auto bottom = [](const std::shared_ptr<MainMenuButton>& b) {
        return toInt32(b->y() + b->height());
    };
    auto play =
        addButton("play", "<span class='primary'>Play Campaign</span>", Config::BTN_TYPE_PRIMARY,
                  centred(Config::BTN_TYPE_PRIMARY), toInt32(hei * kPlayTop), true, [this] {
                      utils::log("Click Campaign");
                      campaign();
                  });
    auto free = addButton("play_free", "<span class='secondary'>Free Play</span>",
                          Config::BTN_TYPE_SECONDARY, centred(Config::BTN_TYPE_SECONDARY),
                          bottom(play) + toInt32(0.08 * r), true, [this] {
                              utils::log("Click Free Play");
                              freePlay();
                          });
    int32_t rowY = bottom(free) + toInt32(0.3 * r);
    auto mini =
        addButton("minigames", "<span class='regular'>Mini Games</span>", Config::BTN_TYPE_REGULAR,
                  left, rowY, true, [this] { openPage("minigames"); });
    int32_t nextRow = bottom(mini);
    if (useCoins) {
        // Without storage the reward counts as unavailable. The button is then drawn locked and
        // its outro is off, so that the notice opens over a menu that stays in place.
        lotteryAvailable = storage && storage->isLotteryAvailable();
        addButton(
            MainMenuButton::LOTTERY, "<span class='regular'>Daily Reward</span>",
            Config::BTN_TYPE_REGULAR, right, rowY, lotteryAvailable, [this] { openDailyReward(); },
            !lotteryAvailable);
        rowY = nextRow + toInt32(0.15 * r);
    } else {
        rowY = nextRow + toInt32(0.15 * r);
    }
    auto more = addButton("more_games", "<span class='regular'>More Games</span>",
                          Config::BTN_TYPE_REGULAR, left, rowY, false, [this] {
                              if (gameInsideQMWrapper)
                                  dazavirov::DAZaviROV::showMoreGames();
                          });
    // The button is built even when it is hidden, since the last row takes its position from this
    // button's bottom.
    more->setVisible(Engine::SHOW_MORE_GAMES_BUTTON);
    if (config->includeArtGallery) {
        // Missing storage counts as unlocked here, as it does in openGallery. While locked, the
        // outro is off because the press opens an unlock overlay on top of the menu.
        const bool locked = storage && storage->artGalleryLocked;
        addButton("gallery", "<span class='regular'>3D Art Gallery</span>",
                  Config::BTN_TYPE_REGULAR, right, rowY, !locked, [this] { openGallery(); });
    }
    rowY = bottom(more) + toInt32(0.15 * r);
    // The button needs both switches, an address to open and a loaded picture; if one is missing,
    // it isn't created and cxpButton_ stays null.
    const bool cxp = config->cxp_On && !config->cxp_Url.empty() && config->cxp_MenuButtonOn &&
                     assetsManager && assetsManager->getTexture("cxp_button");
    // Both picture buttons share the last row. The product button takes the left column, so this
    // one moves right only if that one will be there too. No null test is needed for
    // assetsManager, because a true cxp already implies it.
    cxpOnRight_ = cxp && useGLF && assetsManager->getTexture("glf");
    if (cxp)
        cxpButton_ = addButton(
            "cxp", "", Config::BTN_TYPE_CXP, cxpOnRight_ ? right : left, rowY, false,
            [this] { openCrossPromotion(); }, false, "cxp_button");
    // Without its picture the product button would be an empty frame.
    if (useGLF && assetsManager && assetsManager->getTexture("glf"))
        addButton(
            "glimmerfold", "", Config::BTN_TYPE_GLF, left, rowY, false,
            [this] {
                // Outside the wrapper the button is still shown, but a press has no effect.
                if (gameInsideQMWrapper)
                    dazavirov::DAZaviROV::openAppPurchasePage(kGlimmerfoldPackage);
            },
            false, "glf");
}

void MainMenu::addSoundPanel() {
    using namespace ui::buttondrawer;
    // Everything in the drawer derives from this height: at scaleFactor 2 it is 180, the sound and
    // music buttons are 162 and the link buttons 90. The panel starts at mid-screen and ends at
    // the bottom edge.
    const double height = 90 * scaleFactor;
    soundPanel = std::make_shared<ButtonDrawer>(wid * 0.55, height);
    soundPanel->setName("soundPanel");
    soundPanel->setX(halfWid);
    soundPanel->setY(hei - height);
    if (Engine::SHOW_PLUM_CREST)
        soundPanel->addButton(std::make_shared<LinkButton>(
            "plumcrest", gamesSiteAddress(config->gamesSiteURL, config->gamesSiteCampaign),
            height * 0.5, height * 0.5));
    soundPanel->addButton(std::make_shared<SoundButton>(height * 0.9, height * 0.9));
    soundPanel->addButton(std::make_shared<MusicButton>(height * 0.9, height * 0.9));
    if (Engine::SHOW_MORE_GAMES_BUTTON)
        soundPanel->addButton(std::make_shared<LinkButton>("facebook", config->facebookURL,
                                                           height * 0.5, height * 0.5));
    addChild(soundPanel);
}

std::string MainMenu::gamesSiteAddress(const std::string& site, const std::string& campaign) {
    // An address that already has a query, such as "page?x=1", is continued with "&"; one without
    // gets "?". A second "?" would not start new parameters.
    const char* joint = site.find('?') == std::string::npos ? "?" : "&";
    return site + joint +
           platform::http::encodeForm(
               {{"utm_source", "game"}, {"utm_medium", "menuButton"}, {"utm_campaign", campaign}});
}

// The tweens run from a displaced start to the values the targets hold now, so every button must
// already be at its final place.
void MainMenu::buildIntro() {
    anim = platform::tween::Timeline::create();
    const double speed = config->animSpeed;
    double at = 0;
    // Adds one tween and moves the start time on, which staggers the targets in call order: with
    // animStagger 3 they start at 0, 3 and 6. useFrames makes these values and the duration count
    // in frames, not seconds.
    auto add = [&](const std::shared_ptr<DisplayObject>& target,
                   std::vector<TweenProperty> properties) {
        platform::tween::TweenVars vars;
        vars.useFrames = true;
        vars.ease = Ease::sineOut;
        anim->add(Tween::from(platform::tween::TweenTarget::of(target), speed,
                              std::move(properties), std::move(vars)),
                  at);
        at += config->animStagger;
    };
    auto fall = [&](const std::shared_ptr<Container3D>& b, double fromY) {
        add(b, {TweenProperty::of(b, &DisplayObject::y, &DisplayObject::setY, fromY),
                TweenProperty::of(b, &Container3D::rotationX, &Container3D::setRotationX,
                                  INTRO_TURN)});
    };
    // The start lies beyond the chosen edge: for a width of 1000, x begins at -700 or 1700. The
    // turn changes sign with the side, so the two columns mirror each other.
    auto slide = [&](const std::shared_ptr<Container3D>& b, bool fromLeft) {
        add(b, {TweenProperty::of(b, &DisplayObject::x, &DisplayObject::setX,
                                  fromLeft ? -0.7 * wid : 1.7 * wid),
                TweenProperty::of(b, &Container3D::rotationY, &Container3D::setRotationY,
                                  fromLeft ? INTRO_TURN : -INTRO_TURN)});
    };
    for (const auto& b : buttons_) {
        if (b->id == "play")
            fall(b, -180 * scaleFactor);
        else if (b->id == "play_free")
            fall(b, -80 * scaleFactor);
        else if (b != cxpButton_ && b->id != "glimmerfold")
            slide(b, b->id == "minigames" || b->id == "more_games");
    }
    if (cxpButton_ && cxpOnRight_)
        slide(cxpButton_, false);
    // A cross-promotion button on the left means there is no product button, so one branch is
    // enough. The product button has no field of its own and is looked up by name; the cast gives
    // null when it wasn't built.
    if (cxpButton_ && !cxpOnRight_)
        slide(cxpButton_, true);
    else if (auto* glf = dynamic_cast<Container3D*>(buttonLevel->getChildByName("glimmerfold")))
        slide(std::static_pointer_cast<Container3D>(glf->shared_from_this()), true);
    add(soundPanel, {TweenProperty::of(soundPanel, &Container3D::rotationX,
                                       &Container3D::setRotationX, INTRO_TURN)});
    std::weak_ptr<int> alive = alive_;
    anim->setOnComplete([this, alive] {
        if (!alive.expired())
            inTransition = false;
    });
    // Presses are ignored from here until the timeline completes, since reversing it halfway would
    // mix intro and outro.
    inTransition = true;
    // The splash comes at most once per run. The timeline waits paused beneath it and inTransition
    // stays true, so the menu can't be used until the splash calls back and the intro has played.
    if (config->cxp_On && config->cxp_SplashOn && !SPLASH_SEEN) {
        SPLASH_SEEN = true;
        anim->pause();
        addChild(std::make_shared<CrossPromotionSplash>(wid, hei, [this, alive] {
            if (alive.expired())
                return;
            inTransition = true;
            anim->resume();
            anim->play();
        }));
        return;
    }
    anim->play();
}

// Runs a button's action. Without an outro it runs at once and the menu stays as it is; otherwise
// the menu is locked, the intro plays backwards, and the action follows when it is back at its
// start.
void MainMenu::animateOut(const std::string& id, bool outro, const Action& action) {
    if (gameInsideConfigurator || inTransition)
        return;
    // Stored only after the guard, so an ignored press doesn't replace the id of the choice that
    // counts.
    menuID = id;
    if (!outro) {
        action();
        return;
    }
    for (const auto& b : buttons_)
        b->inOutTransition();
    inTransition = true;
    std::weak_ptr<int> alive = alive_;
    // The action is captured by value because the parameter is only a reference and may be gone
    // when the reverse ends.
    anim->setOnReverseComplete([alive, action] {
        if (alive.expired())
            return;
        // The action waits two more frames. The token is tested again inside, as the menu may be
        // cleaned up during them.
        utils::executeAfterFrames(
            [alive, action] {
                if (!alive.expired())
                    action();
            },
            2);
    });
    anim->reverse();
}

// Uses the availability stored when the buttons were built, so that the result agrees with the
// locked look and the outro chosen then.
void MainMenu::openDailyReward() {
    if (lotteryAvailable) {
        openPage("slots");
        return;
    }
    addChild(std::make_shared<overlays::unlock::LotteryUnavailable>());
}

void MainMenu::openGallery() {
    // The lock is read anew at each press, so after a purchase in the overlay the next press opens
    // the gallery.
    if (!storage || !storage->artGalleryLocked) {
        openPage("gallery");
        return;
    }
    if (rootInst)
        rootInst->unlockScreenInitiatorID = "mainMenu";
    // The callback captures these pointers instead of this, so it doesn't touch the menu when it
    // runs. store can't be null here, because the missing-storage case has already returned.
    auto* store = storage;
    auto* root = rootInst;
    addChild(std::make_shared<overlays::unlock::TokensGenericUnlock>(
        overlays::unlock::TokensGenericUnlock::UNLOCK_ART_GALLERY,
        [store, root] {
            store->unlockArtGallery();
            if (root)
                root->update();
        },
        "Unlock art gallery",
        "View the background images of each scene!\n\nDo you want to unlock the Art Gallery for "
        "50 coins?",
        50, nullptr, nullptr, "art gallery"));
}

void MainMenu::openCrossPromotion() {
    // The log entry carries the promotion's id when there is one: "abc" gives
    // "abc_click_from_menu", an empty id "cxp_click_from_menu".
    utils::log(config->cxp_ID.empty() ? "cxp_click_from_menu"
                                      : config->cxp_ID + "_click_from_menu");
    platform::sys::LinkOpener::open(config->cxp_Url);
}

void MainMenu::runDebug() {
    utils::LogToScreen::print("Game SCALE: " + platform::value::Value(Engine::SCALE).toString());
    utils::LogToScreen::print("");
    utils::LogToScreen::print("Styles:");
    // Without a style sheet the listing ends after its heading.
    if (!config->styles)
        return;
    for (const auto& name : config->styles->selectors())
        utils::LogToScreen::print(name + " = " + describeStyle(config->styles->styleOf(name)));
}

// Tests whether a property is set, not what it is set to. A bold of false therefore prints
// "fontWeight=normal ", while an unset one prints nothing, which shows what the style really
// overrides.
std::string MainMenu::describeStyle(const platform::classic::text::TextStylePatch& style) {
    using platform::value::Value;
    std::string line;
    auto add = [&line](const char* property, const std::string& value) {
        line += std::string(property) + "=" + value + " ";
    };
    if (style.font)
        add("fontFamily", *style.font);
    if (style.size)
        add("fontSize", Value(*style.size).toString());
    if (style.color) {
        // Eight characters hold "#", six digits and the terminator. The mask keeps it to six by
        // dropping bits above the colour: 0xFF336699 prints as "#336699", and 0xFF is padded to
        // "#0000FF".
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%06X", unsigned(*style.color & 0xFFFFFF));
        add("color", hex);
    }
    if (style.bold)
        add("fontWeight", *style.bold ? "bold" : "normal");
    if (style.italic)
        add("fontStyle", *style.italic ? "italic" : "normal");
    if (style.underline)
        add("textDecoration", *style.underline ? "underline" : "none");
    if (style.align)
        add("textAlign", alignName(*style.align));
    if (style.leading)
        add("leading", Value(*style.leading).toString());
    if (style.letterSpacing)
        add("letterSpacing", Value(*style.letterSpacing).toString());
    return line;
}

void MainMenu::campaign() {
    // The mode is set before the event goes out, so that its listeners already find the right one.
    Config::getInstance().levelsMapMode = true;
    dispatchEventWith(PLAY_GAME, true, platform::value::Value(false));
}

void MainMenu::freePlay() {
    Config::getInstance().levelsMapMode = false;
    dispatchEventWith(PLAY_GAME, true, platform::value::Value(false));
}

void MainMenu::openPage(const std::string& pageID) {
    if (!rootInst)
        return;
    // The initiator is recorded before the page loads, so it is in place when the page is built.
    // The gallery isn't included; openGallery sets it only for its unlock overlay.
    if (pageID == "minigames" || pageID == "slots")
        rootInst->unlockScreenInitiatorID = "mainMenu";
    rootInst->loadPageByID(pageID);
}

void MainMenu::cleanUp() {
    // Replacing the token releases the old one, so every weak copy held by a callback expires now,
    // even though the menu object itself still exists.
    alive_ = std::make_shared<int>(0);
    rootListeners_.removeAll();
    // The timeline is stopped before its targets are released below, and with it an intro or outro
    // still under way.
    if (anim)
        anim->kill();
    // buildIntro hands its targets over as DisplayObject pointers, so the cast here looks them up
    // by the same base pointer.
    for (const auto& b : buttons_)
        platform::tween::TweenClock::shared().killTweensOf(static_cast<DisplayObject*>(b.get()));
    if (soundPanel)
        platform::tween::TweenClock::shared().killTweensOf(
            static_cast<DisplayObject*>(soundPanel.get()));
    buttons_.clear();
    cxpButton_.reset();
    soundPanel.reset();
    // The menu's own references are dropped first; the children themselves are removed only after
    // the base class has cleaned up.
    MenuScreen::cleanUp();
    removeChildren(0, -1, true);
}

}  // namespace hidden_objects::screens

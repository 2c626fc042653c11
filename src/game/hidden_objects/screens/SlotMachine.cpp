/*
 * Lays out the daily reward screen and carries each spin from the tap on the button to the counted
 * coins. startSpin settles the result before the reels move and takes one spin from the set; the
 * reels then report to onSpinFinished, which pays into the saved balance and puts up the caption.
 * The caption's two callbacks lead to addCoin, which raises the number on show, and to
 * flyingCoinsReady, which frees the button for the next spin. The balance therefore exists twice,
 * in Root and in shownTokens, and removePreviousResult brings the two together. Once close has
 * begun, taps and late callbacks have no effect.
 */
#include "game/hidden_objects/screens/SlotMachine.h"

#include <numbers>

#include "game/dazavirov/DAZaviROV.h"
#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/overlays/unlock/LotteryUnavailable.h"
#include "game/hidden_objects/ui/ShadowTextField.h"
#include "game/hidden_objects/ui/buttons/MenuButton.h"
#include "game/hidden_objects/ui/coins/SpinningCoin.h"
#include "game/hidden_objects/ui/slots/DisplayHelper.h"
#include "game/hidden_objects/ui/slots/Lights.h"
#include "game/hidden_objects/ui/slots/SlotsLegend.h"
#include "game/hidden_objects/ui/slots/Wheels.h"
#include "game/hidden_objects/ui/slots/WonIndicator.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "game/hidden_objects/utils/DrawUtils.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/gpu/display/Quad.h"

namespace hidden_objects::screens {

using utils::DrawUtils;
using utils::toInt32;

namespace {

constexpr const char* kCloseGlyph = "\xEF\x81\x97";  // U+F057
constexpr const char* kTitle = "Daily reward";
constexpr const char* kSpinLabel = "Spin the wheels!";
constexpr const char* kInfo = "Get three free spins every day! Use coins to unlock new content!";
constexpr const char* kNotificationTitle = "Daily Reward!";
constexpr const char* kNotificationBody = "Spin the wheels to earn your free coins!";
constexpr uint32_t kFrameColour = 0x3A2410;
constexpr double kCoinPulse = 1.2;
constexpr double kCoinPulseSeconds = 0.1;
// This and the next four are shares of hei: at a height of 1000 the legend starts at 800 and is
// 170 high.
constexpr double kRowLine = 0.11;
constexpr double kCoinTop = 0.115;
constexpr double kInfoY = 0.76;
constexpr double kLegendY = 0.8;
constexpr double kLegendHeight = 0.17;
// A share of the reel window's height, not of the screen's.
constexpr double kShadeShare = 0.25;

// The ids the reels hand back to onSpinFinished. payFor compares the same strings and
// getRandomResult deals them, so a symbol renamed here must be renamed there too.
std::vector<std::string> symbolNames() {
    return {"first", "second", "third", "fourth"};
}

}  // namespace

SlotMachine::SlotMachine() : clock_(ui::slots::DisplayHelper::clock()) {
    setName("SlotMachine");
    utils::log("Lottery");
    // A stored count of zero, or no storage, leaves the member's default of a full set of three.
    if (storage && storage->numSpins > 0)
        numSpins = storage->numSpins;
    createUI();
    reportLevelSelect();
}

SlotMachine::~SlotMachine() {
    clock_.purge();
}

void SlotMachine::createUI() {
    // The reel window spans 0.2 to 0.6 of the height, and createWindow and the spin button are
    // placed from these numbers, so they must be set first. At a height of 1000 the window runs
    // from 200 to 600 and the button starts half a margin below it.
    windowX = margin;
    windowY = toInt32(0.2 * hei);
    windowWid = contentWid;
    windowHei = toInt32(0.4 * hei);
    menuY = toInt32(0.1 * hei);
    menuHeight = toInt32(0.7 * hei);
    createBG(true);

    // Added before the reels, so the frame, title, labels and legend placed in it are drawn
    // beneath them, and it takes no touches.
    staticContentGFX = std::make_shared<platform::gpu::Sprite>();
    staticContentGFX->setName("static");
    staticContentGFX->setTouchable(false);
    addChild(staticContentGFX);
    // Made before the title, which is lined up with the button's y.
    auto closeBtn = makeTopRightButton(kCloseGlyph, whileAlive([this] { close(); }));
    addChild(closeBtn);
    DrawUtils::createTitleLabel(*staticContentGFX, margin, closeBtn->y(), contentWid, kTitle,
                                titleFontSize);
    createWindow();

    spin_btn = std::make_shared<ui::buttons::MenuButton>(contentWid, toInt32(0.12 * hei),
                                                         kSpinLabel, buttonLabelSize,
                                                         whileAlive([this] { startSpin(); }));
    spin_btn->setName("spin_btn");
    spin_btn->setX(margin);
    spin_btn->setY(windowY + windowHei + halfMargin);
    addChild(spin_btn);
    createTopRow();
    createInfo();
}

void SlotMachine::createWindow() {
    // Four larger than the window and shifted by two, which leaves a border of two on each side.
    auto frame = std::make_shared<platform::gpu::Quad>(windowWid + 4, windowHei + 4, kFrameColour);
    frame->setX(windowX - 2);
    frame->setY(windowY - 2);
    staticContentGFX->addChild(frame);

    // The callback holds a bare this, so it checks this weak pointer before touching the screen.
    // close resets life_ at once, which silences the callback even while the object itself is
    // still held.
    std::weak_ptr<int> life = life_;
    wheels = std::make_shared<ui::slots::Wheels>(
        symbolNames(), windowWid, windowHei,
        [this, life](const std::string& a, const std::string& b, const std::string& c) {
            if (!life.expired() && !closing_)
                onSpinFinished(a, b, c);
        });
    wheels->setX(windowX);
    addChild(wheels);

    // Dark bands over the top and bottom quarter of the window, 100 each for a window 400 high,
    // fading in opposite directions. They are added after the reels so as to lie over them, and
    // the lights go on top of both.
    gradGFX = std::make_shared<platform::gpu::Sprite>();
    gradGFX->setName("shading");
    gradGFX->setTouchable(false);
    const double band = windowHei * kShadeShare;
    auto upper = std::make_shared<platform::gpu::Quad>(windowWid, band, 0x000000);
    upper->setVertexAlpha(2, 0);
    upper->setVertexAlpha(3, 0);
    auto lower = std::make_shared<platform::gpu::Quad>(windowWid, band, 0x000000);
    lower->setVertexAlpha(0, 0);
    lower->setVertexAlpha(1, 0);
    lower->setY(windowHei - band);
    gradGFX->addChild(upper);
    gradGFX->addChild(lower);
    gradGFX->setX(windowX);
    gradGFX->setY(windowY);
    addChild(gradGFX);

    lights_ = ui::slots::Lights::create(windowWid, windowHei, clock_);
    lights_->setX(windowX);
    lights_->setY(windowY);
    addChild(lights_);
    wheels->lights = lights_;
}

void SlotMachine::createTopRow() {
    const double s = Engine::SCALE;
    const int32_t row = toInt32(kRowLine * hei);
    _token =
        std::make_shared<ui::coins::SpinningCoin>(ui::coins::SpinningCoin::MODE_INTERMITTENT, true);
    _token->setName("token");
    const double tokenWid = fontsize;
    const auto frames = ui::coins::SpinningCoin::frames();
    // With no frame to measure the width counts as 0, and the scale below falls back to 1 instead
    // of dividing by zero.
    const double frameWid = frames.empty() || !frames.front() ? 0 : frames.front()->width();
    // Makes the coin as wide as fontsize: a frame 80 wide at a fontsize of 40 gives 0.5. It is
    // kept in a member because addCoin returns to it after each pulse.
    token_scale = frameWid > 0 ? tokenWid / frameWid : 1;
    _token->setScale(token_scale);
    _token->setX(margin + tokenWid / 2);
    _token->setY(kCoinTop * hei + tokenWid / 2);
    addChild(_token);

    const double tokenSize = 32 * s * config->slotsTokenNumber;
    tokens_txt = std::make_unique<ui::ShadowTextField>(
        *this, contentWid / 2.0, margin + tokenWid + halfMargin / 2.0,
        row + 32 * s * config->slotsTokenNumberYOffset, std::to_string(Root::numTokens()),
        tokenSize, true, "left");
    tokens_txt->txt->setName("tokens_txt");
    shownTokens = Root::numTokens();

    const double spinsSize = 50 * s * config->slotsSpinsNumber;
    const double spinsX = margin + contentWid - 26 * s;
    numSpins_txt = std::make_unique<ui::ShadowTextField>(
        *this, 26 * s + halfMargin, spinsX, row - spinsSize / 4, std::to_string(numSpins),
        spinsSize, false, "left");
    numSpins_txt->txt->setName("numSpins_txt");

    const double labelSize = 24 * s * config->slotsSpinsLabel;
    const double labelWid = contentWid / 2.0;
    // Right-aligned in a box that ends 3 * s left of the spin count, so the word stays next to the
    // number whatever its length.
    ui::ShadowTextField label(*staticContentGFX, labelWid, spinsX - 3 * s - labelWid,
                              row + 24 * s * config->slotsSpinsLabelYOffset, "Spins", labelSize,
                              false, "right");
    // A copy of the format, so the new colour takes effect only when setFormat hands it back.
    auto white = label.txt->format();
    white.color = 0xFFFFFF;
    label.txt->setFormat(white);
}

void SlotMachine::createInfo() {
    platform::gpu::text::TextFormat format;
    format.font = config->smallFontName;
    format.size = 22 * Engine::SCALE * config->slotsInfoText;
    format.color = 0xFFFFFF;
    format.italic = true;
    auto info =
        std::make_shared<platform::gpu::text::TextField>(wid, format.size * 2, kInfo, format);
    info->setName("info");
    platform::classic::ShadowEffect shadow;
    shadow.distance = 2 * Engine::SCALE;
    shadow.angle = 45;
    shadow.alpha = 0.6;
    shadow.blurX = shadow.blurY = 4 * Engine::SCALE;
    info->setEffects({shadow});
    info->setY(toInt32(kInfoY * hei));
    staticContentGFX->addChild(info);

    // Fed from the same constants that payFor uses, so a changed prize shows up in the legend as
    // well.
    auto legend = std::make_shared<ui::slots::SlotsLegend>(contentWid, toInt32(kLegendHeight * hei),
                                                           first, second, third, fourth);
    legend->setX(margin);
    legend->setY(toInt32(kLegendY * hei));
    staticContentGFX->addChild(legend);
}

void SlotMachine::removePreviousResult() {
    // Runs backwards because removing a child moves the later ones down by one; going forwards
    // would skip the neighbour of each coin removed.
    for (int i = numChildren() - 1; i >= 0; --i)
        if (getChildAt(i)->name() == "coin")
            removeChildAt(i, true);
    if (!wonIndicator)
        return;
    wonIndicator->removeFromParent(true);
    wonIndicator.reset();
    // Sets the number to the real balance, however many coins were counted before the caption
    // went.
    showBalance(Root::numTokens());
}

void SlotMachine::showBalance(int32_t coins) {
    shownTokens = coins;
    tokens_txt->setText(std::to_string(coins));
}

// Clears the last result, then either spins or, with the set used up, puts up the notice and
// changes only the lights. The order matters: the count is lowered after the test for the last
// spin.
void SlotMachine::startSpin() {
    if (closing_)
        return;
    removePreviousResult();
    if (numSpins <= 0) {
        addChild(std::make_shared<overlays::unlock::LotteryUnavailable>());
        lights_->setState(ui::slots::Lights::MODE_ALTERNATING);
        return;
    }
    // totalSpins is read before addSpin, since getRandomResult wants the number of spins before
    // this one.
    wheels->startWheels(getRandomResult(storage->totalSpins));
    spin_btn->setEnabled(false);
    storage->addSpin();
    // A count of 1 here means this is the last spin of the set: the taps at 3 and 2 pass by, the
    // tap at 1 records the end, and the next tap gets the notice. timeRecorded limits this to once
    // for each screen object.
    if (numSpins == 1 && !timeRecorded)
        recordSetEnd();
    --numSpins;
    numSpins_txt->setText(std::to_string(numSpins));
    storage->cacheNumSpins(numSpins);
}

void SlotMachine::recordSetEnd() {
    storage->recordLoterryTime();
    storage->recordLoterryAvailableDate();
    timeRecorded = true;
    // The reminder is set for one day, 86400 seconds, after the last spin starts, and only when
    // running inside the wrapper.
    if (gameInsideQMWrapper)
        dazavirov::DAZaviROV::scheduleLocalNotification(DAY_SECONDS, kNotificationTitle,
                                                        kNotificationBody);
}

void SlotMachine::onSpinFinished(const std::string& wheel1ID, const std::string& wheel2ID,
                                 const std::string& wheel3ID) {
    const Result line = {wheel1ID, wheel2ID, wheel3ID};
    const int32_t pay = payFor(line);
    // The loop is kept for three alike. A line such as first, second, first pays 20 but gets only
    // the coin sound.
    if (pay > 0 && wheel1ID == wheel2ID && wheel2ID == wheel3ID)
        sound_mgr->playWinningLoop();
    std::string caption = "Bad Luck!";
    if (pay > 0) {
        sound_mgr->playSFX("coinsWonSFX");
        Root::setNumTokens(Root::numTokens() + pay);
        caption = "You Won " + std::to_string(pay) + "!";
    }
    // The coin icon's place, taken from its parent's space into this screen's, as the point the
    // coins fly to.
    const auto target = globalToLocal(_token->parent()->localToGlobal({_token->x(), _token->y()}));
    std::weak_ptr<int> life = life_;
    // A prize of 50 is handed over as 10 coins, and addCoin counts 5 for each. Every prize in the
    // table divides by COINSPERCREDIT without remainder, so a new one should too, or the shown
    // number stops short of the balance. A loss passes 0.
    wonIndicator = std::make_shared<ui::slots::WonIndicator>(
        windowWid, windowHei, caption, pay / COINSPERCREDIT, target,
        [this, life] {
            if (!life.expired())
                addCoin();
        },
        [this, life](bool won) {
            if (!life.expired())
                flyingCoinsReady(won);
        });
    wonIndicator->setX(windowX);
    wonIndicator->setY(windowY);
    addChild(wonIndicator);
}

void SlotMachine::addCoin() {
    // The pulse starts from token_scale and not from the current scale, so coins landing in quick
    // succession don't make the icon grow further and further.
    _token->setScale(kCoinPulse * token_scale);
    clock_.tween(_token, kCoinPulseSeconds, "linear",
                 {{"scaleX", token_scale}, {"scaleY", token_scale}});
    showBalance(shownTokens + COINSPERCREDIT);
}

// Runs after a loss as well as a win, which is why the flag is ignored: the button has to come
// back either way.
void SlotMachine::flyingCoinsReady(bool) {
    spin_btn->setEnabled(true);
    // With the set used up the button only tells when the next one comes, so it looks
    // spent while it still takes the tap.
    if (numSpins <= 0)
        spin_btn->setAlpha(ui::buttons::MenuButton::DISABLED_ALPHA);
}

std::string SlotMachine::shownBalance() const {
    return tokens_txt->text();
}

std::string SlotMachine::shownSpins() const {
    return numSpins_txt->text();
}

void SlotMachine::close() {
    if (closing_)
        return;
    closing_ = true;
    life_.reset();
    // Holds the screen until this function returns, since removing the children or loading the
    // next page could drop the last other reference.
    auto keep = shared_from_this();
    // Tweens go before the children they move, and the winning loop is stopped below because it
    // may still be playing when the player leaves.
    clock_.purge();
    removeChildren(0, -1, true);
    sound_mgr->stopWiningLoop();
    if (rootInst)
        rootInst->loadReturnToPage();
}

// Covers a screen taken down without close; purging a second time after close finds nothing left.
void SlotMachine::cleanUp() {
    clock_.purge();
    Overlay::cleanUp();
}

}  // namespace hidden_objects::screens

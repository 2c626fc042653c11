/*
 * Shows a list of picture files one at a time, sliding each in and out above a bar with buttons
 * and a counter. A picture goes from loadGalleryImage through onProgress to transitionIn; a button
 * or swipe sets isNext and starts transitionOut, whose end frees the picture, moves the index and
 * loads again. Files that are missing or unreadable are passed over by skipPicture, in the
 * direction of travel. Callbacks hold a weak copy of alive_ and return once it has expired, which
 * cleanUp brings about by replacing the token.
 */
#include "hidden_objects/screens/Gallery.h"

#include <algorithm>

#include "hidden_objects/Config.h"
#include "hidden_objects/Engine.h"
#include "hidden_objects/Root.h"
#include "hidden_objects/ui/buttons/IconButton.h"
#include "hidden_objects/ui/colors/ColorScheme.h"
#include "hidden_objects/utils/DebugOutput.h"
#include "hidden_objects/utils/IntConversion.h"
#include "hidden_objects/utils/TweenedProperty.h"
#include "platform/gesture/GestureEvent.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Quad.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenClock.h"

namespace hidden_objects::screens {

using platform::gpu::DisplayObject;
using ui::buttons::IconButton;
using utils::toInt32;

namespace {

constexpr double kBarShare = 0.9;
// A share of the bar's height, not of the screen's: a bar 100 high gets buttons of size 70.
constexpr double kButtonShare = 0.7;
constexpr double kCounterSize = 32;
constexpr uint32_t kBarTint = 0x2D2D2D;
constexpr double kPaperLayerAlpha = 0.5;
constexpr double kAreaCut = 0.175;

}  // namespace

std::vector<std::filesystem::path> Gallery::pictureList(const std::filesystem::path& appDir,
                                                        int32_t numScenes, int32_t factor) {
    std::vector<std::filesystem::path> list;
    std::error_code ec;
    if (std::filesystem::is_directory(appDir / "gallery", ec)) {
        for (const auto& entry : std::filesystem::directory_iterator(appDir / "gallery", ec))
            if (entry.is_regular_file(ec))
                list.push_back(std::filesystem::path("gallery") / entry.path().filename());
        // Directory iteration has no set order, hence the sort. It runs before the scenes are
        // added, as sorting by name would put bg10 ahead of bg2.
        std::sort(list.begin(), list.end());
    }
    for (int32_t i = 0; i < numScenes; ++i)
        list.push_back(std::filesystem::path("game") / (std::to_string(factor) + "x") /
                       ("bg" + std::to_string(i) + ".jpg"));
    return list;
}

Gallery::Gallery() {
    setName("Gallery");
    utils::log("Gallery");
    const auto& resolution = config->resolution;
    const int32_t factor = resolution == Config::RESOLUTION_SD ? 1
                           : resolution == Config::RESOLUTION_HD
                               ? 2
                               : (main ? main->textureScaleFactor : 1);
    bottomBgY = toInt32(kBarShare * hei);
    pictures_ =
        pictureList(main ? main->appDir : std::filesystem::path(), Root::NUM_LEVELS, factor);
    numImages = int32_t(pictures_.size());
    // Without a running display there is no clock, and onProgress then shows the picture at once
    // instead of after SHOW_DELAY.
    if (auto* display = platform::gpu::GpuRuntime::current())
        clock_ = std::make_unique<platform::gpu::ClockGroup>(display->clock());
    // The interface has to exist before the first load, since the load may skip a picture straight
    // away and update the counter, and transitionIn fills imageHolder.
    createUI();
    loadGalleryImage();
    reportLevelSelectScreen();
}

Gallery::~Gallery() = default;

// Children are added from back to front: paper, tint, picture holder, bar, then buttons and
// counter. The holder comes before the bar, so a picture can never cover the controls.
void Gallery::createUI() {
    if (rootInst)
        rootInst->clearBG();
    const int32_t barH = hei - bottomBgY;
    // Falls back to a plain grey quad of the same size when the paper texture is not loaded.
    auto paper = [this](double w, double h) -> std::shared_ptr<DisplayObject> {
        if (!Root::PAPER_TEX)
            return std::make_shared<platform::gpu::Quad>(w, h, 0x808080);
        auto tiles = std::make_shared<platform::gpu::Image>(Root::PAPER_TEX);
        tiles->setTiling(w, h);
        return tiles;
    };
    addChild(paper(wid, hei));
    auto tint = std::make_shared<platform::gpu::Quad>(
        wid, hei, ui::colors::ColorScheme::game_bg_texture_color);
    tint->setAlpha(kPaperLayerAlpha);
    addChild(tint);
    imageHolder = std::make_shared<platform::gpu::Sprite>();
    imageHolder->setName("imageHolder");
    addChild(imageHolder);
    auto bar = paper(wid, barH);
    // paper returns a DisplayObject, so the colour is reached through a cast; an object that is
    // not a Quad keeps its own colour.
    if (auto* quad = dynamic_cast<platform::gpu::Quad*>(bar.get()))
        quad->setColor(kBarTint);
    bar->setY(bottomBgY);
    addChild(bar);
    auto multiply = std::make_shared<platform::gpu::Quad>(
        wid, barH, ui::colors::ColorScheme::game_panel_color_overlay);
    multiply->setY(bottomBgY);
    multiply->setBlendMode(platform::gpu::BlendMode::Multiply);
    addChild(multiply);

    std::weak_ptr<int> alive = alive_;
    const int32_t b = toInt32(kButtonShare * barH);
    // Builds one bar button, centred in the bar's height: a button 70 high in a bar of 100 sits 15
    // below the bar's top. The member pointer lets the three buttons share one guarded callback.
    auto button = [&](const char* glyph, const char* name, void (Gallery::*action)()) {
        auto btn = std::make_shared<IconButton>(b, glyph, [this, alive, action] {
            if (!alive.expired())
                (this->*action)();
        });
        btn->setName(name);
        addChild(btn);
        btn->setY(bottomBgY + toInt32((barH - btn->height()) / 2));
        return btn;
    };
    // The back arrow belongs to nextBG because that is the method that lowers the index; swapping
    // the two would turn the arrows round.
    button(IconButton::BACK, "previousPicture", &Gallery::nextBG)->setX(margin);
    button(IconButton::FORWARD, "nextPicture", &Gallery::preBG)->setX(wid / 2.0);
    auto menu = button(IconButton::MENU, "menuBtn", &Gallery::backToMenu);
    menu->setX(wid - (menu->width() + margin));

    const int32_t t = toInt32(kCounterSize * Engine::SCALE);
    counter_.emplace(*this, 2.5 * t, toInt32(0.25 * wid - margin / 3.0), 0,
                     "1/" + std::to_string(numImages), t, false, "left");
    counter_->txt->setName("counter");
    counter_->setY(bottomBgY + toInt32((barH - counter_->txt->height()) * 0.5) + 4 * Engine::SCALE);
}

// The recogniser is made here and not in the constructor, because shared_from_this works only once
// a shared_ptr owns the object.
void Gallery::onAddedToStage() {
    std::weak_ptr<int> alive = alive_;
    swipe_ = platform::gesture::SwipeRecogniser::create(shared_from_this());
    listeners_ += swipe_->on(platform::gesture::GestureEvent::RECOGNIZED,
                             [this, alive](const platform::gesture::GestureEvent& e) {
                                 if (alive.expired())
                                     return;
                                 // Dragging to the right brings in the picture before, which
                                 // enters from the left, so the slide follows the finger.
                                 if (e.offsetX > 0)
                                     nextBG();
                                 else
                                     preBG();
                             });
}

// The name follows currentImageIDX, so a picture must be released before the index moves, or its
// texture can no longer be found by name.
std::string Gallery::imageName() const {
    return platform::gpu::assets::AssetManager::assetName(pictures_[size_t(currentImageIDX)]);
}

void Gallery::showCounter() {
    if (counter_)
        counter_->setText(std::to_string(currentImageIDX + 1) + "/" + std::to_string(numImages));
}

// Starts loading the current picture behind a progress bar. The file is checked first under the
// application folder, while the queue receives the relative path.
void Gallery::loadGalleryImage() {
    if (numImages <= 0 || !assetsManager)
        return;
    const std::filesystem::path appDir = main ? main->appDir : std::filesystem::path();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(appDir / pictures_[size_t(currentImageIDX)], ec)) {
        skipPicture("is missing");
        return;
    }
    // Whatever already has this name is remembered. onProgress compares against it to see whether
    // the load brought a new texture, and releasePicture to see whether there is one to remove.
    before_ = assetsManager->getTexture(imageName());
    assetsManager->enqueue(pictures_[size_t(currentImageIDX)].generic_string());
    const int32_t barWid = toInt32(0.8 * wid);
    loadingBar_ = std::make_shared<ui::ProgressBar>(barWid, toInt32(0.02 * hei));
    loadingBar_->setX(toInt32((wid - barWid) / 2.0));
    loadingBar_->setY(0.5 * hei);
    addChild(loadingBar_);
    std::weak_ptr<int> alive = alive_;
    assetsManager->loadQueue([this, alive](double ratio) {
        if (!alive.expired())
            onProgress(ratio);
    });
}

// Moves on to the next candidate and calls loadGalleryImage, which may call back here. skipped_
// ends that loop after numImages failures in a row: with three missing files the third call stops.
void Gallery::skipPicture(const std::string& why) {
    utils::qmtrace("Gallery: picture " + pictures_[size_t(currentImageIDX)].string() + " " + why +
                   "; skipped");
    if (loadingBar_) {
        removeChild(loadingBar_.get(), true);
        loadingBar_.reset();
    }
    if (++skipped_ >= numImages) {
        utils::qmtrace("Gallery: no picture can be shown");
        return;
    }
    // Wraps at both ends. With five pictures, going back from 0 gives (0 - 1 + 5) % 5 = 4; without
    // the added 5, C++ would yield -1.
    currentImageIDX =
        isNext ? (currentImageIDX - 1 + numImages) % numImages : (currentImageIDX + 1) % numImages;
    showCounter();
    loadGalleryImage();
}

void Gallery::onProgress(double ratio) {
    if (loadingBar_)
        loadingBar_->setRatio(ratio);
    if (ratio != 1.0)
        return;
    // The queue has finished, yet the name still finds the same texture or none, so the file gave
    // no picture.
    if (assetsManager->getTexture(imageName()) == before_) {
        skipPicture("cannot be read");
        return;
    }
    std::weak_ptr<int> alive = alive_;
    auto show = [this, alive] {
        if (alive.expired())
            return;
        if (loadingBar_) {
            removeChild(loadingBar_.get(), true);
            loadingBar_.reset();
        }
        transitionIn();
    };
    if (clock_)
        clock_->delayedCall(show, SHOW_DELAY, alive_);
    else
        show();
}

void Gallery::transitionIn() {
    auto texture = assetsManager ? assetsManager->getTexture(imageName()) : nullptr;
    if (!texture)
        return;
    // A picture that can be shown ends the run of failures, so skipPicture counts afresh.
    skipped_ = 0;
    imageHolder->removeChildren(0, -1, true);
    auto image = std::make_shared<platform::gpu::Image>(texture);
    image->setName("picture");
    imageHolder->addChild(image);
    // The holder keeps the scale of the last picture, so it is set back before the new one is
    // measured.
    imageHolder->setScale(1);
    const double area = hei - toInt32(kAreaCut * hei);
    // The smaller ratio fits the whole picture in. With a 1200 by 800 screen the area is 660 high,
    // so a 2000 by 1000 picture gets min(0.6, 0.66) = 0.6 and becomes 1200 by 600. Centred above
    // the bar at 720, it starts at y 60.
    imageHolder->setScale(std::min(wid / imageHolder->width(), area / imageHolder->height()));
    const double targetX = toInt32((wid - imageHolder->width()) / 2);
    imageHolder->setY(toInt32(bottomBgY / 2.0 - imageHolder->height() / 2));
    // Starts one screen width away, on the left when going back and on the right when going
    // forward, opposite to the side transitionOut leaves by.
    imageHolder->setX(isNext ? targetX - wid : targetX + wid);
    platform::tween::TweenClock::shared().killTweensOf(imageHolder.get());
    platform::tween::TweenVars vars;
    vars.ease = platform::tween::Ease::quintOut;
    platform::tween::Tween::to(platform::tween::TweenTarget::of(imageHolder), SLIDE_SECONDS,
                               {utils::tweenedProperty<DisplayObject>(
                                   imageHolder, &DisplayObject::x, &DisplayObject::setX, targetX)},
                               std::move(vars));
    showCounter();
}

void Gallery::nextBG() {
    isNext = true;
    transitionOut();
}

void Gallery::preBG() {
    isNext = false;
    transitionOut();
}

void Gallery::transitionOut() {
    if (numImages <= 0)
        return;
    platform::tween::TweenClock::shared().killTweensOf(imageHolder.get());
    platform::tween::TweenVars vars;
    vars.ease = platform::tween::Ease::quintOut;
    std::weak_ptr<int> alive = alive_;
    vars.onComplete = [this, alive] {
        if (alive.expired())
            return;
        // The release comes before the step because it looks the texture up by the current index.
        // isNext is read again here, so the latest direction decides the step.
        releasePicture();
        currentImageIDX = isNext ? (currentImageIDX - 1 + numImages) % numImages
                                 : (currentImageIDX + 1) % numImages;
        loadGalleryImage();
    };
    // The fitted picture is at most wid wide, so a shift to wid or -wid takes it fully off the
    // screen.
    platform::tween::Tween::to(
        platform::tween::TweenTarget::of(imageHolder), SLIDE_SECONDS,
        {utils::tweenedProperty<DisplayObject>(imageHolder, &DisplayObject::x, &DisplayObject::setX,
                                               isNext ? wid : -wid)},
        std::move(vars));
}

void Gallery::releasePicture() {
    if (assetsManager) {
        // A texture that was there before the load is not this screen's to remove, so it stays.
        if (assetsManager->getTexture(imageName()) != before_)
            assetsManager->removeTexture(imageName(), true);
        assetsManager->purgeQueue();
    }
    before_.reset();
    imageHolder->removeChildren(0, -1, true);
    if (loadingBar_) {
        removeChild(loadingBar_.get(), true);
        loadingBar_.reset();
    }
}

void Gallery::backToMenu() {
    // Set before the page is requested, so the flag is already off when the menu loads.
    if (rootInst)
        rootInst->show3rdPartyAd = false;
    loadPageByID("mainMenu");
}

// The picture is released first, while the holder, bar and index still describe it. Replacing the
// token then lets the callbacks' weak copies expire, so a late load or tween end does nothing,
// even though the object still exists.
void Gallery::cleanUp() {
    releasePicture();
    alive_ = std::make_shared<int>(0);
    clock_.reset();
    if (swipe_)
        swipe_->dispose();
    swipe_.reset();
    platform::tween::TweenClock::shared().killTweensOf(imageHolder.get());
    MenuScreen::cleanUp();
    counter_.reset();
    removeChildren(0, -1, true);
}

}  // namespace hidden_objects::screens

/*
 * Builds the screen of the depth-warped gallery and drives its dust. The constructor stacks three
 * layers (black ground, picture, controls), creates the map loader, starts the first load and then
 * adds the dust above the layers. A ticker on the gallery's clock calls advanceTime, which passes
 * the map loader's current target to the specks, so picture and dust follow the same input.
 * Callbacks carry a weak copy of alive_, which expires at clean-up. Loading and the slides are in
 * Gallery3DLoading.cpp.
 */
#include "game/hidden_objects/screens/Gallery3D.h"

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/overlays/GalleryInstructionsOverlay.h"
#include "game/hidden_objects/ui/buttons/IconButton.h"
#include "game/hidden_objects/ui/buttons/MenuButton.h"
#include "game/hidden_objects/ui/colors/ColorScheme.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/gpu/display/Quad.h"
#include "platform/runtime/Log.h"
#include "platform/sys/LinkOpener.h"
#include "platform/tween/TweenClock.h"

namespace hidden_objects::screens {

using ui::buttons::IconButton;
using utils::toInt32;

namespace {

constexpr double kButtonShare = 0.7;
constexpr double kButtonAlpha = 0.6;
constexpr double kCounterSize = 32;

// Moves the dust on the animation clock for as long as its gallery lives.
struct DustTicker : platform::gpu::Animatable {
    DustTicker(Gallery3D* gallery, std::weak_ptr<int> alive) : gallery(gallery), alive(alive) {}
    void advanceTime(double dt) override {
        if (!alive.expired())
            gallery->advanceTime(dt);
    }
    // Reports itself finished once the token has expired, so the clock need not keep a ticker
    // whose gallery is gone.
    bool isFinished() const override { return alive.expired(); }
    Gallery3D* gallery;
    std::weak_ptr<int> alive;
};

// The match is case-sensitive and covers the scheme alone; an address with another scheme is
// logged by the wallpaper button and not opened.
bool webAddress(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

}  // namespace

std::vector<Gallery3D::Picture> Gallery3D::pictureList(int32_t numImages, int32_t factor,
                                                       const std::filesystem::path& appDir) {
    std::vector<Picture> list;
    for (int32_t i = 0; i < numImages; ++i) {
        const std::string n = std::to_string(i);
        Picture p;
        p.image =
            std::filesystem::path("game") / (std::to_string(factor) + "x") / ("bg" + n + ".jpg");
        p.map = std::filesystem::path("game") / "maps" / ("map" + n + ".jpg");
        std::error_code ec;
        if (!std::filesystem::exists(appDir / p.map, ec))
            p.map = std::filesystem::path("game") / "maps" / (n + "map.jpg");
        list.push_back(std::move(p));
    }
    return list;
}

Gallery3D::Gallery3D() {
    setName("Gallery3D");
    utils::log("Gallery 3D");
    bgLayer_ = std::make_shared<platform::gpu::Sprite>();
    middleLayer_ = std::make_shared<platform::gpu::Sprite>();
    overlayLayer_ = std::make_shared<platform::gpu::Sprite>();
    imageHolder = std::make_shared<platform::gpu::Sprite>();
    imageHolder->setName("imageHolder");
    // The holder sits in the middle layer, so the controls in the overlay layer are drawn over a
    // picture wider than its place.
    middleLayer_->addChild(imageHolder);
    addChild(bgLayer_);
    addChild(middleLayer_);
    addChild(overlayLayer_);

    // Set before createUI, whose counter text includes it; bottomBgY is needed there as well, to
    // place the band.
    numImages = Root::NUM_LEVELS;
    factor_ = pictureFactor();
    bottomBgY = toInt32(0.9 * hei);
    std::weak_ptr<int> alive = alive_;
    // The loader must exist before loadGalleryImage, because onLoadQueued hands it the first map.
    mapLoader = std::make_unique<utils::Map3DLoader>([this, alive](double ratio) {
        if (!alive.expired())
            onMapLoadingProgress(ratio);
    });
    createUI();
    // Filled before the first load, which reads both the picture's and the map's path from it.
    pictures_ = pictureList(numImages, factor_, main ? main->appDir : std::filesystem::path());
    loadGalleryImage();
    reportLevelSelectScreen();
    if (storage && !storage->galleryHintSeen())
        addChild(std::make_shared<overlays::GalleryInstructionsOverlay>());
    addDust();
    if (auto* display = platform::gpu::GpuRuntime::current()) {
        clock_ = std::make_unique<platform::gpu::ClockGroup>(display->clock());
        // The ticker keeps a plain pointer to the gallery, so it relies on the token to stop
        // calling it after clean-up.
        clock_->add(std::make_shared<DustTicker>(this, alive_));
    }
}

Gallery3D::~Gallery3D() = default;

void Gallery3D::createUI() {
    if (rootInst)
        rootInst->clearBG();
    bgLayer_->addChild(std::make_shared<platform::gpu::Quad>(wid, hei, 0x000000));
    const int32_t barH = hei - bottomBgY;
    // The controls keep a band of their own: the picture stays above it, and the band is
    // solid, so that the scene's items never lie under the arrows and the counter.
    const uint32_t barColour = ui::colors::ColorScheme::game_panel_color_overlay;
    auto band = std::make_shared<platform::gpu::Quad>(wid, barH, barColour);
    band->setY(bottomBgY);
    overlayLayer_->addChild(band);
    // Multiplying the band by its own colour darkens it: a channel of 128 ends near 128 * 128 /
    // 255, about 64.
    auto bar = std::make_shared<platform::gpu::Quad>(wid, barH, barColour);
    bar->setY(bottomBgY);
    bar->setBlendMode(platform::gpu::BlendMode::Multiply);
    overlayLayer_->addChild(bar);

    std::weak_ptr<int> alive = alive_;
    // Wraps a member function so that it runs only while the token lives; each button gets its own
    // copy of the token.
    auto guarded = [this, alive](void (Gallery3D::*action)()) {
        return [this, alive, action] {
            if (!alive.expired())
                (this->*action)();
        };
    };
    const int32_t b = toInt32(kButtonShare * barH);
    auto button = [&](const char* glyph, const char* name, void (Gallery3D::*action)()) {
        auto btn = std::make_shared<IconButton>(b, glyph, guarded(action));
        btn->setName(name);
        btn->setAlpha(kButtonAlpha);
        btn->setY(bottomBgY + toInt32((barH - btn->height()) / 2));
        overlayLayer_->addChild(btn);
        return btn;
    };
    auto left = button(IconButton::BACK, "previousPicture", &Gallery3D::nextBG);
    left->setX(margin);
    auto right = button(IconButton::FORWARD, "nextPicture", &Gallery3D::preBG);
    right->setX(wid / 3.0);
    auto menu = button(IconButton::MENU, "menuBtn", &Gallery3D::backToMenu);
    menu->setX(wid - (menu->width() + margin));

    const int32_t t = toInt32(kCounterSize * Engine::SCALE);
    counter_.emplace(*overlayLayer_, 2.5 * t, 0, 0, "1/" + std::to_string(numImages), t, false,
                     "center");
    counter_->txt->setName("counter");
    const double textHei = counter_->txt->height();
    // Centres the field by taking off half of its 2.5 * t width. With wid 1200, margin 20, a left
    // button 70 wide and t 32, the centre is (400 - 20) * 0.5 + 70 = 260 and x is 260 - 40 = 220.
    counter_->setX(toInt32((wid / 3.0 - margin) * 0.5 + left->width()) - 1.25 * t);
    counter_->setY(bottomBgY + toInt32((barH - textHei) * 0.5) + 4 * Engine::SCALE);
    counter_->setAlpha(kButtonAlpha);

    // The button exists only when an address is configured. Its handler captures nothing and reads
    // the static address at the click, so it needs no token.
    if (!Engine::WALLPAPER_URL.empty()) {
        auto wallpaper = std::make_shared<ui::buttons::MenuButton>(
            toInt32(0.3 * wid), toInt32(0.55 * barH), "Live Wallpaper!", 20 * Engine::SCALE, [] {
                utils::log("Click Wallpaper Link");
                const std::string& url = Engine::WALLPAPER_URL;
                if (webAddress(url))
                    platform::sys::LinkOpener::open(url);
                else
                    platform::runtime::Log::debug("Gallery3D: not a web address, not opened: " +
                                                  url);
            });
        wallpaper->setName("wallpaper");
        wallpaper->setX(right->x() + right->width() + margin / 3.0);
        wallpaper->setY(bottomBgY + 0.22 * barH);
        overlayLayer_->addChild(wallpaper);
    }
    // The layers were added after the coin button could have been, so it is moved to the last
    // index to be drawn above them.
    if (coins_btn)
        setChildIndex(coins_btn.get(), numChildren() - 1);
}

// The sprite is created even without a speck texture, because the transitions move and fade it
// regardless. It takes no touches, so the controls beneath it still get theirs.
void Gallery3D::addDust() {
    _particlesSprite = std::make_shared<platform::gpu::Sprite>();
    _particlesSprite->setName("dust");
    _particlesSprite->setTouchable(false);
    _particlesSprite->setAlpha(0);
    addChild(_particlesSprite);
    auto texture = assetsManager ? assetsManager->getTexture("particle") : nullptr;
    if (!texture) {
        utils::qmtrace("Gallery3D: no particle picture; no dust");
        return;
    }
    for (int32_t k = 0; k < NUM_PARTICLES; ++k) {
        auto speck = std::make_shared<utils::fx::Gallery3DParticle>(texture, wid, hei);
        _particlesSprite->addChild(speck);
        // Kept here as well as in the sprite, so that advanceTime can update the specks without
        // searching the display list.
        _particles.push_back(speck);
    }
}

void Gallery3D::advanceTime(double dt) {
    const double x = mapLoader->targetX();
    const double y = mapLoader->targetY();
    for (const auto& speck : _particles)
        speck->update(dt, x, y);
}

// The pending load is cancelled first, while clock_ still exists; the base call resets it. The
// loader is cleaned but kept, since the base call reaches this class's releasePicture, which uses
// it again.
void Gallery3D::cleanUp() {
    cancel(pendingLoad_);
    mapLoader->clean();
    platform::tween::TweenClock::shared().killTweensOf(_particlesSprite.get());
    GalleryBase::cleanUp();
    _particles.clear();
}

}  // namespace hidden_objects::screens

/*
 * Shows a list of picture files one at a time, scaled to fit above a control bar. The constructor
 * builds the list and the controls and starts the first load; progress of 1.0 then leads through
 * showSoon to transitionIn, which slides the picture in. A request for another picture runs
 * transitionOut, whose end releases the old picture, moves the index and loads again.
 * currentImageIDX ties these steps together, since file and asset name are both looked up by it.
 */
#include "game/hidden_objects/screens/Gallery.h"

#include <algorithm>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/ui/buttons/IconButton.h"
#include "game/hidden_objects/ui/colors/ColorScheme.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Quad.h"

namespace hidden_objects::screens {

using platform::gpu::DisplayObject;
using ui::buttons::IconButton;
using utils::toInt32;

namespace {

constexpr double kBarShare = 0.9;
constexpr double kButtonShare = 0.7;
constexpr double kCounterSize = 32;
constexpr uint32_t kBarTint = 0x2D2D2D;
constexpr double kPaperLayerAlpha = 0.5;
constexpr double kAreaCut = 0.175;

}  // namespace

// Scene pictures are listed without a check that they exist, because loadGalleryImage skips a
// missing file when its turn comes. With factor 2 and three scenes the tail of the list is
// game/2x/bg0.jpg to game/2x/bg2.jpg. A missing gallery folder leaves just that tail.
std::vector<std::filesystem::path> Gallery::pictureList(const std::filesystem::path& appDir,
                                                        int32_t numScenes, int32_t factor) {
    std::vector<std::filesystem::path> list;
    std::error_code ec;
    if (std::filesystem::is_directory(appDir / "gallery", ec)) {
        for (const auto& entry : std::filesystem::directory_iterator(appDir / "gallery", ec))
            if (entry.is_regular_file(ec))
                list.push_back(std::filesystem::path("gallery") / entry.path().filename());
        // Directory iteration has no defined order. Sorting here, before the scenes are appended,
        // leaves the scenes in numeric order, where bg10 would otherwise sort before bg2.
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
    // Set before createUI, which places the bar by it; numImages is needed there too, for the
    // counter's first text.
    bottomBgY = toInt32(kBarShare * hei);
    pictures_ = pictureList(main ? main->appDir : std::filesystem::path(), Root::NUM_LEVELS,
                            pictureFactor());
    numImages = int32_t(pictures_.size());
    // Made before the first load, so that showSoon can delay the slide on it; without a display it
    // stays null and the picture is shown at once.
    if (auto* display = platform::gpu::GpuRuntime::current())
        clock_ = std::make_unique<platform::gpu::ClockGroup>(display->clock());
    createUI();
    loadGalleryImage();
    reportLevelSelectScreen();
}

Gallery::~Gallery() = default;

void Gallery::createUI() {
    if (rootInst)
        rootInst->clearBG();
    const int32_t barH = hei - bottomBgY;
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
    if (auto* quad = dynamic_cast<platform::gpu::Quad*>(bar.get()))
        quad->setColor(kBarTint);
    bar->setY(bottomBgY);
    addChild(bar);
    auto multiply = std::make_shared<platform::gpu::Quad>(
        wid, barH, ui::colors::ColorScheme::game_panel_color_overlay);
    multiply->setY(bottomBgY);
    multiply->setBlendMode(platform::gpu::BlendMode::Multiply);
    addChild(multiply);

    // The buttons hold a weak token instead of owning the gallery. cleanUp replaces alive_, which
    // expires the token and turns later clicks into no-ops.
    std::weak_ptr<int> alive = alive_;
    const int32_t b = toInt32(kButtonShare * barH);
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

// Needs a non-empty list and an index inside it; step and stepAsked keep the index in range by
// wrapping it.
std::filesystem::path Gallery::picturePath() const {
    return pictures_[size_t(currentImageIDX)];
}

std::string Gallery::imageName() const {
    return platform::gpu::assets::AssetManager::assetName(pictures_[size_t(currentImageIDX)]);
}

void Gallery::onProgress(double ratio) {
    if (loadingBar_)
        loadingBar_->setRatio(ratio);
    // Earlier ratios just move the bar; the texture is looked for once the queue reports exactly
    // 1.0.
    if (ratio != 1.0)
        return;
    if (unreadable()) {
        skipPicture("cannot be read");
        return;
    }
    showSoon();
}

void Gallery::transitionIn() {
    if (!placePicture())
        return;
    // Back to natural size first, so that the width and height read next are not those of an
    // earlier fit.
    imageHolder->setScale(1);
    // The smaller ratio keeps the whole picture visible. With wid and hei both 1000 the area is
    // 825 high, so a 2000 by 1100 picture gets min(0.5, 0.75) = 0.5 and becomes 1000 by 550.
    const double area = hei - toInt32(kAreaCut * hei);
    imageHolder->setScale(std::min(wid / imageHolder->width(), area / imageHolder->height()));
    const double targetX = toInt32((wid - imageHolder->width()) / 2);
    imageHolder->setY(toInt32(bottomBgY / 2.0 - imageHolder->height() / 2));
    // Starts one screen width to the side: with targetX 100 and wid 1000, at -900 for the
    // preceding picture or at 1100 for the following one.
    imageHolder->setX(isNext ? targetX - wid : targetX + wid);
    slide(imageHolder, targetX, nullptr);
    showCounter();
}

void Gallery::transitionOut() {
    if (numImages <= 0)
        return;
    std::weak_ptr<int> alive = alive_;
    slide(imageHolder, isNext ? wid : -wid, [this, alive] {
        if (alive.expired())
            return;
        // Release comes before the step because it finds the texture by the current index; after
        // the step it would look up the wrong picture.
        releasePicture();
        stepAsked();
        loadGalleryImage();
    });
}

}  // namespace hidden_objects::screens

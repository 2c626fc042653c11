/*
 * Plays the finale as a chain of timed steps on its own clock group. onAddedToStage builds the
 * wall and the sparkler and schedules the rest; when the sparks end, showText puts up the text,
 * whose callback starts removeThumbs. That method calls itself through the clock until _thumbs is
 * empty and then leads to close, which opens the main menu. The delayed steps hold alive_ weakly
 * and do nothing if it has expired.
 */
#include "game/hidden_objects/screens/campaign_complete/CampaignComplete.h"

#include <cmath>
#include <numbers>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/overlays/level/StoryOverlay.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/gpu/anim/Easing.h"
#include "platform/gpu/anim/Tween.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Quad.h"
#include "platform/runtime/Random.h"

namespace hidden_objects::screens::campaign_complete {

using platform::gpu::Container3D;
using platform::runtime::Random;

namespace {

constexpr double kTileAlpha = 0.2;
constexpr double kLightUpSeconds = 2;
constexpr double kLightUpStart = 1;
constexpr double kLightUpStagger = 0.03;
constexpr double kSparksOn = 1;
constexpr double kSparksOff = 4;
constexpr double kSoundVolume = 0.5;
constexpr double kFlySeconds = 1;
constexpr double kFlyScale = 0.5;
constexpr double kCloseWait = 2;
constexpr double kMissingSide = 100;
constexpr uint32_t kMissingColour = 0x333333;

}  // namespace

std::string CampaignComplete::thanksText(int32_t levels) {
    return "Thanks for playing!\nYou completed all " + std::to_string(levels) +
           " levels! See you soon in one of our other games.";
}

CampaignComplete::CampaignComplete() {
    setName("CampaignComplete");
    _mapWidth = wid;
    _mapHeight = hei;
    // With no current display clock_ stays null, and onAddedToStage then builds nothing.
    if (auto* display = platform::gpu::GpuRuntime::current())
        clock_ = std::make_unique<platform::gpu::ClockGroup>(display->clock());
}

CampaignComplete::~CampaignComplete() = default;

void CampaignComplete::onAddedToStage() {
    // tiles_ stays filled after the thumbnails have flown, so being added to the stage again
    // doesn't build a second wall.
    if (!clock_ || !tiles_.empty())
        return;
    addChild(std::make_shared<platform::gpu::Quad>(_mapWidth, _mapHeight, 0x000000));
    buildWall();
    lightUpWall();
    sparkler_ = std::make_shared<Sparkler>();
    sparkler_->setX(_mapWidth / 2.0);
    sparkler_->setY(_mapHeight);
    // The clock drives the sparkler's advanceTime; added to the stage alone it would stand still.
    // It is added after the wall, so the sparks rise in front of it.
    clock_->add(sparkler_);
    addChild(sparkler_);
    std::weak_ptr<int> alive = alive_;
    clock_->delayedCall(
        [this, alive] {
            if (!alive.expired())
                sparkler_->enabled = true;
        },
        kSparksOn, alive_);
    clock_->delayedCall(
        [this, alive] {
            if (alive.expired())
                return;
            sparkler_->disable();
            showText();
        },
        kSparksOff, alive_);
    SoundManager::getInstance().playSFX("bonusRound", kSoundVolume);
}

// Fills the map with rows of six until one reaches the bottom edge. On a map of 600 by 800,
// pictures of 100 by 150 give rows at 0 to 750, so 36 tiles, the last row hanging over.
void CampaignComplete::buildWall() {
    const double tileWid = double(_mapWidth) / COLUMNS;
    // At least 1, so that the name drawn is bg0 even without levels.
    const int32_t scenes = std::max(1, Root::NUM_LEVELS);
    int32_t rowHei = 0;
    for (int32_t top = 0; top < _mapHeight; top += rowHei) {
        for (int32_t col = 0; col < COLUMNS; ++col) {
            const auto name = "bg" + std::to_string(int32_t(Random::next() * scenes));
            auto texture = assetsManager ? assetsManager->getTexture(name) : nullptr;
            std::shared_ptr<platform::gpu::DisplayObject> picture;
            if (texture) {
                picture = std::make_shared<platform::gpu::Image>(texture);
            } else {
                utils::qmtrace("CampaignComplete: no thumbnail " + name + "; a grey tile");
                picture = std::make_shared<platform::gpu::Quad>(kMissingSide, kMissingSide * 1.5,
                                                                kMissingColour);
            }
            auto tile = std::make_shared<Container3D>();
            // Added first: a size is measured in the parent's space.
            tile->addChild(picture);
            picture->setScale(tileWid / picture->width());
            // Read after the scaling, so this is half the final width. It puts the picture's
            // middle on the tile's origin, and the tile later turns and shrinks about its centre.
            picture->setX(-picture->width() / 2);
            picture->setY(-picture->height() / 2);
            // The first picture sets the height for all rows. The minimum of 1 matters because the
            // outer loop steps by it and would never end on 0.
            if (rowHei == 0)
                rowHei = std::max(1, utils::toInt32(picture->height()));
            tile->setX(col * tileWid + tileWid / 2);
            tile->setY(top + rowHei / 2.0);
            tile->setAlpha(kTileAlpha);
            addChild(tile);
            tiles_.push_back(tile);
        }
    }
    // Shares the tiles but not the list: removeThumbs empties this one and leaves tiles_ whole.
    _thumbs = tiles_;
}

void CampaignComplete::lightUpWall() {
    const size_t n = tiles_.size();
    for (size_t j = 0; j < n; ++j) {
        auto tween = clock_->tween(tiles_[j], kLightUpSeconds,
                                   platform::gpu::Easing::EASE_OUT_BOUNCE, {{"alpha", 1.0}});
        // The last tile starts first, at 1 second, and each earlier one 0.03 later, so the wall
        // lights up from the bottom right to the top left. With 36 tiles the first one starts at
        // 2.05.
        if (tween)
            tween->setDelay(kLightUpStart + kLightUpStagger * double(n - 1 - j));
    }
}

void CampaignComplete::showText() {
    const int32_t levels = levelsMapMode ? Root::numAutoLevels : Root::NUM_LEVELS;
    std::weak_ptr<int> alive = alive_;
    addChild(std::make_shared<overlays::StoryOverlay>(
        thanksText(levels),
        [this, alive] {
            if (!alive.expired())
                removeThumbs();
        },
        true, 0));
}

// Sends off one random tile for each call and books the next call 0.02 seconds later, so flights
// of one second overlap. The wait of 2 seconds at the end lets the last flight finish before the
// page changes.
void CampaignComplete::removeThumbs() {
    std::weak_ptr<int> alive = alive_;
    if (_thumbs.empty()) {
        clock_->delayedCall(
            [this, alive] {
                if (!alive.expired())
                    close();
            },
            kCloseWait, alive_);
        return;
    }
    const size_t at = size_t(Random::next() * double(_thumbs.size()));
    // Clamped in case the product comes out equal to the size.
    auto tile = _thumbs[std::min(at, _thumbs.size() - 1)];
    _thumbs.erase(_thumbs.begin() + std::ptrdiff_t(std::min(at, _thumbs.size() - 1)));
    std::weak_ptr<Container3D> weak = tile;
    auto tween = std::make_shared<platform::gpu::Tween>(tile, kFlySeconds);
    tween->animate(
        [weak] {
            auto t = weak.lock();
            return t ? t->rotationX() : 0.0;
        },
        [weak](double v) {
            if (auto t = weak.lock())
                t->setRotationX(v);
        },
        Random::next() * 2 * std::numbers::pi);
    // The tile only fades to nothing here; it stays a child until close removes them all.
    tween->animate("scale", kFlyScale).animate("alpha", 0);
    clock_->add(tween);
    clock_->delayedCall(
        [this, alive] {
            if (!alive.expired())
                removeThumbs();
        },
        FLY_STEP, alive_);
}

void CampaignComplete::close() {
    if (closed_)
        return;
    closed_ = true;
    auto* root = rootInst;
    // Keeps the object alive through its own removal from the parent; root is fetched before that
    // for the call at the end.
    auto self = shared_from_this();
    removeChildren(0, -1, true);
    removeFromParent(true);
    if (root)
        root->loadPageByID("mainMenu");
}

void CampaignComplete::cleanUp() {
    // A new token in place of the old one, so that callbacks waiting on the old one can expire.
    // Without clock_, which only the constructor makes, the show can't start again on this object.
    alive_ = std::make_shared<int>(0);
    clock_.reset();
    tiles_.clear();
    _thumbs.clear();
    sparkler_.reset();
    MenuScreen::cleanUp();
    removeChildren(0, -1, true);
}

}  // namespace hidden_objects::screens::campaign_complete

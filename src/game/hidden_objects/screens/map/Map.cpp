/*
 * Builds the campaign map once it is on the stage and handles what happens on it. Level records
 * are brought up to date first, then tiles and icons are made from them, then the Dragger measures
 * the finished map and chooseStart picks the opening position. The walking player and the Dragger
 * both move the map through its pivot, so touch control is off during a walk or an unlock burst.
 * Callbacks go out through whileAlive, and choices are sent on as events. useStoredPos, storedPos
 * and unlockedLevel carry state to the next chooseStart.
 */
#include "game/hidden_objects/screens/map/Map.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/dazavirov/DAZaviROV.h"
#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/overlays/AvatarSelector.h"
#include "game/hidden_objects/overlays/level/InGameMenuOverlay.h"
#include "game/hidden_objects/overlays/unlock/TokensLevelUnlock.h"
#include "game/hidden_objects/screens/map/Dragger.h"
#include "game/hidden_objects/screens/map/LevelButton.h"
#include "game/hidden_objects/screens/map/MapData.h"
#include "game/hidden_objects/screens/map/MapLegend.h"
#include "game/hidden_objects/screens/map/MapPictures.h"
#include "game/hidden_objects/screens/map/Player.h"
#include "game/hidden_objects/screens/map/Vignette.h"
#include "game/hidden_objects/ui/effects/HintParticleAnim.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/gpu/display/Quad.h"

namespace hidden_objects::screens::map {

using overlays::unlock::TokensGenericUnlock;
using platform::gpu::DisplayObject;
using platform::gpu::Point;
using platform::gpu::Sprite;

namespace {

constexpr const char* kBackgroundFile = "map/mapbackground.png";
constexpr const char* kBackgroundTexture = "mapbackground";
constexpr double kBackgroundShare = 1.5;
constexpr double kVignetteHole = 0.6;
constexpr double kVignetteAlpha = 0.6;
constexpr uint32_t kExtentColor = 0x553300;
constexpr double kDigitOverlap = 2;
constexpr double kNumberHeight = 26;
constexpr double kThumbWidth = Map::tileSize * MapData::levelThumbTileWidth;
constexpr const char* kFramePicture = "seamless-border-up-down";
constexpr int kSidePieces = 3;
constexpr int kEndPieces = 2;

/// Moves an object to another parent without changing where it shows.
void reparentInPlace(DisplayObject& object, platform::gpu::DisplayObjectContainer& to) {
    auto* from = object.parent();
    if (!from)
        return;
    // The global point is taken while the object still has its old parent. Only the position is
    // converted, so the shown size stays the same only between parents of equal scale.
    const Point global = from->localToGlobal({object.x(), object.y()});
    // Holds the object between the two parents; without this reference the removal could destroy
    // it.
    auto kept = from->removeChild(&object);
    const Point local = to.globalToLocal(global);
    kept->setX(local.x);
    kept->setY(local.y);
    to.addChild(kept);
}

/// A picture scaled uniformly so that its width is length.
std::shared_ptr<platform::gpu::Image> framePiece(double length) {
    auto piece = mapPicture(kFramePicture);
    if (piece)
        piece->setScale(length / piece->texture()->width());
    return piece;
}

}  // namespace

Map::Map() {
    setName("Map");
    if (auto* display = platform::gpu::GpuRuntime::current()) {
        group_ = display->clock().createGroup();
        clock_ = display->clock().token();
    }
}

Map::~Map() {
    // The display may be going down with this screen: only a clock still there is purged.
    if (auto clock = clock_.lock())
        (*clock)->purgeGroup(group_);
}

template <class F>
auto Map::whileAlive(F f) const {
    // The wrapped functions capture a bare this. The weak reference to alive_ expires with the
    // map, and a later call is then dropped. It does not cover the time between cleanUp and
    // destruction; leaving_ is for that.
    std::weak_ptr<int> alive = alive_;
    return [alive, f = std::move(f)](auto&&... args) {
        if (!alive.expired())
            f(std::forward<decltype(args)>(args)...);
    };
}

void Map::send(const std::string& type, platform::value::Value data) {
    dispatchEventWith(type, true, std::move(data));
}

void Map::onAddedToStage() {
    if (built_)
        return;
    built_ = true;
    // The map covers the whole screen: the router's background would cost a draw call a frame.
    if (rootInst)
        rootInst->clearBG();
    // Must run before prepareRecords, which unlocks or prices the level the player stands on after
    // this step.
    checkProgress();
    prepareRecords();
    legend_ = std::make_shared<MapLegend>(*this);
    addChild(legend_);
    viewWidth_ = wid;
    viewHeight_ = hei - MapLegend::legendHeight(wid);
    container_ = std::make_shared<Sprite>();
    container_->setName("mapContainer");
    addChild(container_);
    addBackdrop();
    buildMap();
    addFrame();
    // Comes after buildMap because the constructor reads the map's size, scale and pivot, and
    // before loadBackground, whose completion hands the picture to the dragger.
    dragger_ = std::make_unique<Dragger>(container_, map_, viewWidth_, viewHeight_);
    loadBackground();
    chooseStart();
    if (coins_btn)
        addChild(coins_btn);
    // Added a second time to bring it above the container.
    addChild(legend_);
    if (gameInsideQMWrapper)
        reportLevelSelectScreen();
}

// Moves the player on when the level they stand on has been played: from a played level 4 the
// store is asked for 5. If the store accepts, chooseStart shows the walk.
void Map::checkProgress() {
    if (!rootInst || !storage)
        return;
    const int32_t level = storage->playerMapLevel;
    const auto& levels = rootInst->mapLevels_arr;
    if (level < 0 || size_t(level) >= levels.size() || !levels[size_t(level)].played)
        return;
    storage->advancePlayerLevel(level + 1);
    // Past the last level the store keeps the player where they are: nothing to walk to.
    if (storage->playerMapLevel != level)
        useShowPlayerProgress = true;
}

void Map::prepareRecords() {
    if (!rootInst || !storage)
        return;
    const int32_t player = storage->playerMapLevel;
    for (auto& record : rootInst->mapLevels_arr) {
        const bool isPlayers = int32_t(record.idx) == player;
        // Without coins, or on a bonus level, the player's level opens at no cost and
        // unlockedLevel remembers it for the burst. Otherwise a locked level is only marked as one
        // that coins can open, and only where the player stands.
        if (!useCoins || record.playmode == Root::GAME_MODE_BONUS) {
            record.canBeUnlocked = false;
            if (isPlayers && record.locked) {
                record.locked = false;
                unlockedLevel = int32_t(record.idx);
            }
        } else {
            record.canBeUnlocked = isPlayers && record.locked;
        }
    }
    storage->saveMapLevels(rootInst->mapLevels_arr);
}

void Map::addBackdrop() {
    auto texture = Root::assets ? Root::assets->getTexture("overlay-bg") : nullptr;
    if (!texture) {
        utils::qmtrace("Map: no picture overlay-bg; no backdrop");
        return;
    }
    auto backdrop = std::make_shared<Sprite>();
    backdrop->setName("backdrop");
    backdrop->setBlendMode(platform::gpu::BlendMode::None);
    // Three squares span the width with a little to spare: for a view of 600 each is 202 wide, and
    // they end at 202, 404 and 606.
    const double side = viewWidth_ / 3 + 2;
    for (double y = 0;; y += side) {
        for (double x = 0;; x += side) {
            auto square = std::make_shared<platform::gpu::Image>(texture);
            square->setSmoothing(platform::gpu::Smoothing::None);
            square->setWidth(side);
            square->setHeight(side);
            square->setX(x);
            square->setY(y);
            backdrop->addChild(square);
            // Tested after the square is added, so the last one reaches past the edge and leaves
            // no gap.
            if (x + side > viewWidth_)
                break;
        }
        if (y + side > viewHeight_)
            break;
    }
    container_->addChild(backdrop);
}

void Map::loadBackground() {
    auto* assets = Root::assets;
    // The asset loader is shared, so a load already running is left alone and the map goes without
    // its background.
    if (!assets || assets->isLoading()) {
        utils::qmtrace("Map: the background cannot load now; the map shows without it");
        return;
    }
    assets->enqueue(kBackgroundFile);
    assets->loadQueue(whileAlive([this](double ratio) {
        // Smaller ratios are only progress reports.
        if (ratio == 1.0)
            onBackgroundLoaded();
    }));
}

void Map::onBackgroundLoaded() {
    // The load can end after cleanUp while the map object still exists, a case whileAlive lets
    // through.
    if (leaving_ || !Root::assets)
        return;
    auto texture = Root::assets->getTexture(kBackgroundTexture);
    if (!texture) {
        utils::qmtrace("Map: no background picture; no parallax");
        return;
    }
    auto picture = std::make_shared<platform::gpu::Image>(texture);
    picture->setName("mapBackground");
    picture->setTouchable(false);
    // The larger scale makes the picture at least 1.5 views in both directions, which leaves room
    // for the parallax. A view of 600 by 400 and a texture of 1200 by 600 give 0.75 and 1, so 1 is
    // used.
    picture->setScale(std::max(kBackgroundShare * viewWidth_ / texture->width(),
                               kBackgroundShare * viewHeight_ / texture->height()));
    // With the backdrop at 0, index 1 lies between it and the map.
    container_->addChildAt(picture, std::min(1, container_->numChildren()));
    background_ = picture;
    dragger_->setBackgroundImage(picture);
    auto vignette =
        std::make_shared<Vignette>(viewWidth_, viewHeight_, kVignetteHole, kVignetteAlpha, 0);
    vignette->setX(viewWidth_ / 2);
    vignette->setY(viewHeight_ / 2);
    // Directly above the container, so the legend stays uncovered.
    addChildAt(vignette, getChildIndex(container_.get()) + 1);
}

void Map::buildMap() {
    data_ = std::make_shared<MapData>(useShowPlayerProgress);
    data_->generateMap();
    map_ = std::make_shared<Sprite>();
    map_->setName("map");
    // Two layers: addLevelIcon moves normal thumbnails into the lower one, while paths, icons,
    // coins and the player go into the upper one.
    atlas1_ = std::make_shared<Sprite>();
    atlas1_->setName("atlas1");
    atlas2_ = std::make_shared<Sprite>();
    atlas2_->setName("atlas2");
    map_->addChild(atlas1_);
    map_->addChild(atlas2_);
    container_->addChild(map_);
    // Never shown; it spans the tile grid, with at least one row.
    auto extent = std::make_shared<platform::gpu::Quad>(
        MapData::horTiles * tileSize, std::max(1, data_->verTiles) * tileSize, kExtentColor);
    extent->setVisible(false);
    extent->setName("extent");
    map_->addChild(extent);
    for (int32_t y = 0; y <= data_->verTiles; ++y)
        for (int32_t x = 0; x < MapData::horTiles; ++x)
            addCell(*data_->getTile({x, y}));
    const double dpi = main ? main->screenDPI : 160;
    // Makes a full row of tiles MAP_INCHES wide on the screen whatever its density, taking 160
    // dots an inch when main is not there.
    map_->setScale(dpi * MAP_INCHES / (MapData::horTiles * tileSize));
    // The map hangs from the middle of the view, so its pivot is the map point shown there. The
    // Dragger's limits and chooseStart both count on this.
    map_->setX(viewWidth_ / 2);
    map_->setY(viewHeight_ / 2);
    // Added again after all the cells, so that tiles and icons made later do not cover the player.
    if (player_)
        atlas2_->addChild(player_);
}

void Map::addCell(MapTile& tile) {
    const Point at{double(tile.pos.x * tileSize), double(tile.pos.y * tileSize)};
    // Handled before the test for empty tiles, so the player appears whatever the tile's type.
    if (tile.isPlayerPos) {
        player_ = std::make_shared<Player>(tile.pos, data_,
                                           whileAlive([this](Point p) { moveMapTo(p.x, p.y); }),
                                           whileAlive([this](int32_t index) { makeSolid(index); }),
                                           whileAlive([this] { showAvatars(); }));
        player_->setX(at.x);
        player_->setY(at.y);
        atlas2_->addChild(player_);
    }
    if (tile.type == MapTile::TYPE_EMPTY)
        return;
    if (auto picture = textures_.getTile(tile)) {
        picture->setX(at.x);
        picture->setY(at.y);
        // The name carries the index into the path; makeSolid finds the picture by it.
        picture->setName("path" + std::to_string(data_->findPos(tile.pos)));
        picture->setTouchable(false);
        atlas2_->addChild(picture);
    }
    if (tile.type == MapTile::TYPE_LEVEL || tile.type == MapTile::TYPE_BONUS)
        addLevelIcon(tile);
}

void Map::addLevelIcon(const MapTile& tile) {
    auto icon = std::make_shared<Sprite>();
    // playUnlockBurst looks the icon up by this name.
    icon->setName(std::to_string(tile.level));
    icon->setX(tile.pos.x * tileSize);
    icon->setY(tile.pos.y * tileSize);
    if (tile.type == MapTile::TYPE_LEVEL)
        if (auto number = levelNumber(tile.level))
            icon->addChild(number);
    auto button = std::make_shared<LevelButton>(
        kThumbWidth, tile, whileAlive([this](const MapTile& cell) { onLevelTapped(cell); }));
    button->setY(-BUTTON_RAISE);
    icon->addChild(button);
    if (storage && tile.level == storage->playerMapLevel)
        button->startBulging();
    if (button->sc) {
        // First into the icon, then below into the layer: each move needs old and new parent in
        // the same tree for the global point to match.
        reparentInPlace(*button->sc, *icon);
        button->sc->setName("coin");
    }
    levelIcons_.push_back(icon);
    atlas2_->addChild(icon);
    // Must follow the adding of the icon to atlas2_, which joins both parents in one tree. A bonus
    // thumbnail stays, as its whole button listens for taps.
    if (button->thumb && !button->isBonusLevel)
        reparentInPlace(*button->thumb, *atlas1_);
    if (button->sc)
        reparentInPlace(*button->sc, *atlas2_);
}

std::shared_ptr<Sprite> Map::levelNumber(int32_t level) const {
    auto label = std::make_shared<Sprite>();
    label->setName("number");
    double x = 0;
    // Levels count from 0 but are shown from 1, and pictures are named by character code: level 11
    // reads 12 and uses font/49 and font/50.
    for (char digit : std::to_string(level + 1)) {
        auto picture = mapPicture("font/" + std::to_string(int(digit)));
        // One missing digit drops the whole label, as the rest would show a wrong number.
        if (!picture)
            return nullptr;
        picture->setX(x);
        x += picture->width() - kDigitOverlap;
        label->addChild(picture);
    }
    const auto bounds = label->getBounds(label.get());
    if (bounds.height <= 0)
        return nullptr;
    label->setPivotX(bounds.width / 2);
    label->setPivotY(bounds.height / 2);
    // Every number gets the same height: digits 52 high are scaled by 0.5.
    label->setScale(kNumberHeight / bounds.height);
    label->setTouchable(false);
    return label;
}

void Map::addFrame() {
    const double w = viewWidth_;
    const double h = viewHeight_;
    auto frame = std::make_shared<Sprite>();
    frame->setName("frame");
    frame->setTouchable(false);
    for (int i = 0; i < kSidePieces; ++i) {
        auto left = framePiece(h / kSidePieces);
        auto right = framePiece(h / kSidePieces);
        // Leaves before the frame joins the container, so no partial frame shows. The loop for top
        // and bottom uses the same picture and relies on this test.
        if (!left || !right)
            return;
        // With the pivot at the right end, the quarter turn brings that end to the top, and the
        // piece runs down from its y with its thickness pointing into the view.
        left->setPivotX(left->texture()->width());
        left->setY(i * h / kSidePieces);
        left->setRotation(-M_PI / 2);
        right->setX(w);
        right->setY(i * h / kSidePieces);
        right->setRotation(M_PI / 2);
        frame->addChild(left);
        frame->addChild(right);
    }
    for (int i = 0; i < kEndPieces; ++i) {
        auto top = framePiece(w / kEndPieces);
        auto bottom = framePiece(w / kEndPieces);
        top->setX(i * w / kEndPieces);
        bottom->setX(i * w / kEndPieces);
        bottom->setY(h);
        // The negative scale mirrors the piece, so it reaches up into the view from the bottom
        // edge.
        bottom->setScaleY(-bottom->scaleY());
        frame->addChild(top);
        frame->addChild(bottom);
    }
    container_->addChild(frame);
}

void Map::chooseStart() {
    const int32_t playerLevel = storage ? storage->playerMapLevel : 0;
    // Back from the unlock panel: the old position is restored without a walk. The flag is cleared
    // at once, so it counts for one start only.
    if (useStoredPos) {
        useStoredPos = false;
        map_->setPivotX(storedPos.x);
        map_->setPivotY(storedPos.y);
        if (player_)
            player_->moveToFinalPlace();
        if (unlockedLevel != -1) {
            // The exchange resets the level to -1, so its burst plays once.
            playUnlockBurst(std::exchange(unlockedLevel, -1));
        } else {
            dragger_->setEnabled(true);
        }
        // Both branches above have gone through setEnabled, which took the stored pivot as the
        // drag position; this clamps it to the current limits.
        dragger_->limitMapPivot(false);
        return;
    }
    if (useShowPlayerProgress && player_) {
        useShowPlayerProgress = false;
        // Touches and coasting would otherwise compete with the walk, which moves the map through
        // moveMapTo.
        dragger_->setEnabled(false);
        player_->moveToLevel(playerLevel, true, whileAlive([this] {
                                 dragger_->setEnabled(true);
                                 if (unlockedLevel != -1)
                                     playUnlockBurst(std::exchange(unlockedLevel, -1));
                             }),
                             WALK_DELAY);
        return;
    }
    useShowPlayerProgress = false;
    if (playerLevel >= 0 && size_t(playerLevel) < data_->levelPositions.size()) {
        const TilePos cell = data_->levelPositions[size_t(playerLevel)];
        map_->setPivotX(cell.x * tileSize);
        map_->setPivotY(cell.y * tileSize);
    }
    // Comes after the pivot is set, because setEnabled reads it as the drag position.
    dragger_->setEnabled(true);
    if (player_)
        player_->moveToFinalPlace();
}

void Map::moveMapTo(double x, double y) {
    // The player is made before the dragger, so a move reported that early is dropped.
    if (dragger_)
        dragger_->moveMap({x, y});
}

void Map::onLevelTapped(const MapTile& cell) {
    if (!rootInst || cell.level < 0 || size_t(cell.level) >= rootInst->mapLevels_arr.size())
        return;
    const auto& record = rootInst->mapLevels_arr[size_t(cell.level)];
    if (!record.canBeUnlocked) {
        send("gameLevelSelected", int32_t(record.idx));
        return;
    }
    // Noted before the panel opens; onUnlockClosed clears it again unless the level was bought.
    unlockedLevel = int32_t(record.idx);
    rootInst->unlockScreenInitiatorID = "map";
    addChild(std::make_shared<overlays::unlock::TokensLevelUnlock>(
        whileAlive([this] { onUnlockClosed(); }), record));
}

void Map::onUnlockClosed() {
    // The panel also leaves when this screen goes; the router is busy then.
    if (leaving_)
        return;
    useStoredPos = true;
    const std::string outcome = TokensGenericUnlock::lastUserAction;
    if (outcome != TokensGenericUnlock::USER_ACTION_BUY)
        unlockedLevel = -1;
    // The event goes out last, when useStoredPos and unlockedLevel are settled for the next
    // chooseStart.
    if (outcome != TokensGenericUnlock::USER_ACTION_LEAVE)
        send("levels");
}

void Map::playUnlockBurst(int32_t level) {
    dragger_->setEnabled(false);
    std::shared_ptr<platform::gpu::Image> thumb;
    // The thumbnail of a normal level is no longer a child of its button, so it is reached through
    // the button's thumb member.
    if (auto* icon = atlas2_->getChildByName(std::to_string(level)))
        if (auto* sprite = dynamic_cast<Sprite*>(icon))
            if (auto* button = dynamic_cast<LevelButton*>(sprite->getChildByName("button")))
                thumb = button->thumb;
    // The layer is atlas1_ for a normal level and the button for a bonus one. Using the
    // thumbnail's own parent keeps its x and y valid for the quad.
    auto* layer = thumb ? thumb->parent() : nullptr;
    if (!layer) {
        dragger_->setEnabled(true);
        return;
    }
    // An invisible quad with the thumbnail's size and centre gives the particle effect its area.
    auto rect = std::make_shared<platform::gpu::Quad>(thumb->width(), thumb->height(), 0xffffff);
    rect->setAlpha(0);
    rect->setTouchable(false);
    rect->setPivotX(thumb->width() / 2);
    rect->setPivotY(thumb->height() / 2);
    rect->setX(thumb->x());
    rect->setY(thumb->y());
    layer->addChild(rect);
    burst_ = std::make_unique<ui::effects::HintParticleAnim>(map_);
    burst_->renderParticles(*rect, false);
    SoundManager::getInstance().playPickupSFX();
    auto* display = platform::gpu::GpuRuntime::current();
    auto end = whileAlive([this, rect] {
        rect->removeFromParent(true);
        dragger_->setEnabled(true);
    });
    // The call belongs to the map's group, so cleanUp and the destructor can cancel it. Without a
    // display the end runs at once, or the dragger would stay disabled.
    if (display)
        display->clock().delayedCall(end, BURST_SECONDS, std::weak_ptr<void>(alive_), group_);
    else
        end();
}

void Map::makeSolid(int32_t pathIndex) {
    if (pathIndex < 0 || size_t(pathIndex) >= data_->path.size())
        return;
    auto* picture = dynamic_cast<platform::gpu::Image*>(
        atlas2_->getChildByName("path" + std::to_string(pathIndex)));
    if (!picture)
        return;
    MapTile* tile = data_->getTile(data_->path[size_t(pathIndex)]);
    // Set before restyle, which is given the tile to choose the new look from.
    tile->isSolidPath = true;
    textures_.restyle(*picture, *tile);
}

void Map::showSettings() {
    if (settings_)
        return;
    settings_ = std::make_shared<overlays::InGameMenuOverlay>(
        whileAlive([this] { send("mainMenu"); }), whileAlive([this] {
            // The member is emptied first, so the menu can be opened again, while the local
            // reference keeps this one until it is removed.
            if (auto shown = std::exchange(settings_, nullptr))
                shown->removeFromParent(true);
        }),
        true, whileAlive([this] { showAvatars(); }));
    addChild(settings_);
}

void Map::showAvatars() {
    if (avatars_)
        return;
    // The selector can be opened from the menu, which it then replaces.
    if (auto shown = std::exchange(settings_, nullptr))
        shown->removeFromParent(true);
    avatars_ = std::make_shared<overlays::AvatarSelector>(whileAlive([this] {
        auto shown = std::exchange(avatars_, nullptr);
        if (shown)
            shown->removeFromParent(true);
        // The player's figure and the coin button are refreshed because the selector may have
        // changed what they show.
        if (player_)
            player_->updateAvatar();
        if (coins_btn)
            coins_btn->update();
    }));
    addChild(avatars_);
}

void Map::cleanUp() {
    // Set before anything is removed: an unlock panel that goes with the children still calls
    // onUnlockClosed, which must then send nothing.
    leaving_ = true;
    if (auto clock = clock_.lock())
        (*clock)->purgeGroup(group_);
    if (burst_)
        burst_->clean();
    if (background_) {
        // The picture leaves the display before its texture is dropped below.
        background_->removeFromParent();
        background_.reset();
    }
    if (Root::assets)
        Root::assets->removeTexture(kBackgroundTexture);
    if (map_)
        storedPos = {map_->pivotX(), map_->pivotY()};
    settings_.reset();
    avatars_.reset();
    removeChildren(0, -1, true);
    if (dragger_)
        dragger_->dispose();
    MenuScreen::cleanUp();
}

}  // namespace hidden_objects::screens::map

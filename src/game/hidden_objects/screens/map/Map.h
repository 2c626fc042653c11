#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/hidden_objects/screens/MenuScreen.h"
#include "game/hidden_objects/screens/map/MapTextures.h"
#include "game/hidden_objects/screens/map/MapTile.h"
#include "platform/gpu/anim/AnimationClock.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/geom/Point.h"

namespace hidden_objects::overlays {
class AvatarSelector;
class InGameMenuOverlay;
}  // namespace hidden_objects::overlays
namespace hidden_objects::ui::effects {
class HintParticleAnim;
}

namespace hidden_objects::screens::map {

class Dragger;
class MapData;
class MapLegend;
class Player;

/// The campaign's level selector: the generated path with an icon per level over a scrolling
/// background, a frame, a vignette and the legend bar. It places the player's token, walks it
/// to a newly reached level, and turns a tap on a level into a game start or a coin unlock
/// offer.
class Map : public MenuScreen {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.map.Map";
    static constexpr int tileSize = 64;
    /// The map is this many inches wide on the screen when a visit starts.
    static constexpr double MAP_INCHES = 20;
    /// Map units from a level's cell up to its button.
    static constexpr double BUTTON_RAISE = 140.8;
    static constexpr double BURST_SECONDS = 1;
    static constexpr double WALK_DELAY = 1;

    /// The next map restores the position the last one was left at.
    static inline bool useStoredPos = false;
    /// The next map lays the path out one level back and walks the token forward.
    static inline bool useShowPlayerProgress = false;
    /// The level whose unlock burst the next map plays, or -1.
    static inline int32_t unlockedLevel = -1;
    /// The map point at the view's centre when the last map was removed.
    static inline platform::gpu::Point storedPos{0, 0};

    Map();
    ~Map() override;
    std::string className() const override { return CLASS_NAME; }

    /// Opens the settings panel (the legend's options button).
    void showSettings();
    /// Centres the view on a map point, within the limits.
    void moveMapTo(double x, double y);
    /// Opens the avatar selector (the token's tap and the settings panel's button).
    void showAvatars();

    // What tests, the bench and the legend read.
    platform::gpu::Sprite* mapLayer() const { return map_.get(); }
    platform::gpu::Sprite* atlas2() const { return atlas2_.get(); }
    Dragger* dragger() const { return dragger_.get(); }
    Player* player() const { return player_.get(); }
    MapData* mapData() const { return data_.get(); }
    double viewWidth() const { return viewWidth_; }
    double viewHeight() const { return viewHeight_; }

protected:
    void onAddedToStage() override;
    void cleanUp() override;

private:
    void checkProgress();
    void prepareRecords();
    void addBackdrop();
    void loadBackground();
    void onBackgroundLoaded();
    void buildMap();
    void addCell(MapTile& tile);
    void addLevelIcon(const MapTile& tile);
    std::shared_ptr<platform::gpu::Sprite> levelNumber(int32_t level) const;
    void addFrame();
    void chooseStart();
    void onLevelTapped(const MapTile& cell);
    void onUnlockClosed();
    void playUnlockBurst(int32_t level);
    void makeSolid(int32_t pathIndex);
    void send(const std::string& type, platform::value::Value data = {});
    template <class F>
    auto whileAlive(F f) const;

    std::shared_ptr<MapData> data_;
    MapTextures textures_;
    std::shared_ptr<MapLegend> legend_;
    std::shared_ptr<platform::gpu::Sprite> container_;
    std::shared_ptr<platform::gpu::Sprite> map_;
    std::shared_ptr<platform::gpu::Sprite> atlas1_;
    std::shared_ptr<platform::gpu::Sprite> atlas2_;
    std::shared_ptr<platform::gpu::DisplayObject> background_;
    std::vector<std::shared_ptr<platform::gpu::Sprite>> levelIcons_;
    std::unique_ptr<Dragger> dragger_;
    std::shared_ptr<Player> player_;
    std::unique_ptr<ui::effects::HintParticleAnim> burst_;
    std::shared_ptr<overlays::InGameMenuOverlay> settings_;
    std::shared_ptr<overlays::AvatarSelector> avatars_;
    double viewWidth_ = 0;
    double viewHeight_ = 0;
    bool built_ = false;
    bool leaving_ = false;
    platform::gpu::AnimationClock::Group group_ = platform::gpu::AnimationClock::kNoGroup;
    std::weak_ptr<platform::gpu::AnimationClock*> clock_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace hidden_objects::screens::map

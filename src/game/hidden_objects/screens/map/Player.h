#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "game/hidden_objects/screens/map/MapTile.h"
#include "platform/events/ListenerHandle.h"
#include "platform/gpu/anim/AnimationClock.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/geom/Point.h"

namespace hidden_objects::screens::map {

class MapData;

/// The player's token on the campaign map: the chosen avatar, which walks the path cell by
/// cell to a newly reached level while the map follows it, hops now and then at rest, and
/// opens the avatar selector when tapped.
class Player : public platform::gpu::Sprite {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.map.Player";
    static constexpr int32_t NUM_AVATARS = 12;
    /// The router writes the chosen avatar here; the token reads the save store.
    static inline int32_t SEL_AVATAR_IDX = 0;
    static constexpr double AVATAR_SIZE = 64;
    /// Seconds a step from one path cell to the next takes.
    static constexpr double STEP_SECONDS = 0.3;
    /// The avatar's offset below the cell's centre at rest.
    static constexpr double REST_Y = 20;

    using CenterMap = std::function<void(platform::gpu::Point)>;
    using MakeSolid = std::function<void(int32_t pathIndex)>;

    /// cell: where the token stands; its path index is pos (-1 off the path).
    Player(TilePos cell, std::shared_ptr<MapData> mapData, CenterMap centerMap, MakeSolid makeSolid,
           std::function<void()> onAvatarSelected);
    ~Player() override;
    std::string className() const override { return CLASS_NAME; }

    /// Walks to the cell before the level's cell, starting after delay seconds; the callback
    /// runs on arrival.
    void moveToLevel(int32_t level, bool cameraFollow, std::function<void()> levelReached,
                     double delay = 0);
    /// Settles the token (at once with force, else with a short drop) and starts its idle
    /// hops.
    void moveToFinalPlace(bool force = true);
    /// Shows the avatar chosen in the save store.
    void updateAvatar();
    /// Moves the token; a following camera centres the map on it.
    void moveTo(platform::gpu::Point point);
    void dispose() override;

    int32_t pos = -1;
    bool walking() const { return walking_; }
    platform::gpu::Image* avatar() const { return avatar_.get(); }

private:
    void step();
    void scheduleIdle();
    void playIdle();
    void hop(double height, double seconds, int times);
    void turnTo(double rotation, double seconds, double delay);
    void onTouch(platform::events::Event& e);
    platform::gpu::AnimationClock* clock() const;
    template <class T>
    void tweenOf(const std::shared_ptr<T>& target, std::shared_ptr<platform::gpu::Tween> tween);

    std::shared_ptr<MapData> mapData_;
    std::shared_ptr<platform::gpu::Image> avatar_;
    CenterMap centerMap_;
    MakeSolid makeSolid_;
    std::function<void()> onAvatarSelected_;
    std::function<void()> levelReached_;
    int32_t target_ = -1;
    bool cameraFollow_ = false;
    bool walking_ = false;
    platform::gpu::AnimationClock::Group group_ = platform::gpu::AnimationClock::kNoGroup;
    std::weak_ptr<platform::gpu::AnimationClock*> clock_;
    platform::events::ListenerHandle touches_;
};

}  // namespace hidden_objects::screens::map

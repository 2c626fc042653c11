#pragma once

#include <functional>
#include <memory>

#include "game/hidden_objects/screens/map/MapTile.h"
#include "platform/events/ListenerHandle.h"
#include "platform/gpu/display/DisplayObject.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Sprite.h"

namespace hidden_objects::screens::map {

/// One campaign level on the map: its thumbnail (a cave for a bonus level) with frame,
/// play-mode and difficulty icons, stars, the lock, or the coin marker of a level that coins
/// unlock. A tap on the thumbnail reports the cell; a touch that moved is a drag, no tap.
class LevelButton : public platform::gpu::Sprite {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.map.LevelButton";
    /// A touch that moves this far in total is no tap.
    static constexpr double MAX_MOVEMENT_THRESHOLD = 10;
    static constexpr double ICON_SIZE = 30;
    static constexpr double ICON_SPACING = 10;
    static constexpr double FRAME_SHARE = 1.65;
    static constexpr double BONUS_WIDTH_SHARE = 1.5;
    static constexpr double COIN_SIZE = 48;

    using Callback = std::function<void(const MapTile&)>;

    /// width: the thumbnail's width; a bonus level is 1.5 times as wide.
    LevelButton(double width, const MapTile& cell, Callback callback);
    ~LevelButton() override;
    std::string className() const override { return CLASS_NAME; }

    /// The thumbnail and its frame swell and shrink for ever.
    void startBulging();

    std::shared_ptr<platform::gpu::Image> thumb;
    bool isBonusLevel = false;
    /// The coin marker of a level that coins unlock, else null.
    std::shared_ptr<platform::gpu::DisplayObject> sc;

private:
    void addIcons();
    void addPicture(const std::string& name, double share);
    void listenForTaps(platform::gpu::DisplayObject& target);
    void onTouch(platform::events::Event& e);

    MapTile cell_;
    double width_;
    Callback callback_;
    std::shared_ptr<platform::gpu::Image> frame_;
    double distanceMoved_ = 0;
    platform::events::ListenerHandle touches_;
};

}  // namespace hidden_objects::screens::map

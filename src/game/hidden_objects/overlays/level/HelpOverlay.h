#pragma once

#include <functional>
#include <memory>

#include "game/hidden_objects/overlays/Overlay.h"
#include "platform/gpu/anim/ClockGroup.h"
#include "platform/gpu/geom/Rectangle.h"
#include "platform/gpu/text/TextField.h"

namespace hidden_objects::screens {
class Game;
}

namespace hidden_objects::overlays {

/// The first-run help over a level, in two steps: a pinch demo that slowly zooms the scene
/// in and out, then a tap demo that opens one target's enlarged view after another with a
/// pointing hand under it. Closing step 1 opens step 2 on the same parent; closing step 2
/// saves that the help was seen and runs the callback. The demos tick on the level's
/// animation clock only while this overlay is up and its level lives.
class HelpOverlay : public Overlay {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.overlays.HelpOverlay";
    static constexpr double ZOOM_TICK_SECONDS = 0.01;
    static constexpr double ENLARGE_TICK_SECONDS = 0.8;

    HelpOverlay(platform::gpu::Rectangle gamePanelRect, std::function<void()> a_callback,
                std::weak_ptr<screens::Game> a_game, int a_step = 1);
    std::string className() const override { return CLASS_NAME; }

    /// "Continue", the close icon and the back key.
    void close() override;

    platform::gpu::Rectangle gamePanelRect;
    int step;
    std::function<void()> _callback;
    std::weak_ptr<screens::Game> _game;
    double _zoomSpeed = 0;
    double _zoomSteps = 60;
    double _currentZoomSteps = -1;
    double _zoomInSpeed = 1.005;
    double _zoomOutSpeed = 0.995;
    bool _stopDemo = false;
    std::shared_ptr<platform::gpu::text::TextField> _hand;

protected:
    void cleanUp() override;

private:
    void addChrome();
    void addPinchStep();
    void addEnlargeStep();
    std::shared_ptr<platform::gpu::text::TextField> addText(const std::string& text, double size,
                                                            uint32_t color, double top,
                                                            double boxHeight,
                                                            const std::string& font);
    /// The level the demos drive, while it is still being played.
    std::shared_ptr<screens::Game> level() const;
    void zoomTick();
    void enlargeTick();
    void scheduleTick(double seconds);
    /// Returns the level to how it was before the demo and stops the ticks.
    void endDemo();

    std::unique_ptr<platform::gpu::ClockGroup> demo_;
    bool closed_ = false;
};

}  // namespace hidden_objects::overlays

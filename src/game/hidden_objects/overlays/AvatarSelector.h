#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/hidden_objects/overlays/Overlay.h"
#include "platform/gpu/particles/ParticleDisplay.h"

namespace hidden_objects::ui {
class Avatar;
}

namespace hidden_objects::overlays {

/// The campaign map's choice of the token's picture: a grid of twelve avatars, the locked
/// ones bought with coins through the coin unlock panel. It never removes itself: its
/// callback runs once it has closed, chosen or not, and the opener removes it.
class AvatarSelector : public Overlay {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.overlays.AvatarSelector";
    static constexpr const char* TITLE = "Choose your Avatar";
    static constexpr double FADE_SECONDS = 0.7;
    static constexpr int32_t ROWS = 4;

    explicit AvatarSelector(std::function<void()> onAvatarSelected = nullptr,
                            bool doFadeOut = true);
    ~AvatarSelector() override;
    std::string className() const override { return CLASS_NAME; }

    /// Columns of the grid for a screen: 4 on one wider than 0.65 of its height, else 3.
    static int32_t columnsFor(double width, double height);
    /// Fades out, then runs the callback; also the back key's action.
    void close() override;

    std::function<void()> onAvatarSelected;
    int32_t numAvatars;
    bool doFadeOut;
    std::shared_ptr<ui::Avatar> selectedAvatar;
    std::shared_ptr<ui::Avatar> unlockedAvatar;
    std::shared_ptr<platform::gpu::particles::ParticleDisplay> ps;

protected:
    void createContent() override;
    void cleanUp() override;

private:
    void onAvatarClicked(ui::Avatar& tile);
    void onAvatarUnlocked();
    bool isLocked(int32_t idx) const;

    std::vector<std::shared_ptr<ui::Avatar>> tiles_;
    // Ties the tiles' taps to the selector's life.
    std::shared_ptr<int> tilesAlive_ = std::make_shared<int>(0);
};

}  // namespace hidden_objects::overlays

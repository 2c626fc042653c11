#pragma once

#include <functional>
#include <memory>

#include "game/hidden_objects/overlays/Overlay.h"

namespace hidden_objects::ui::buttons {
class MenuButton;
}

namespace hidden_objects::overlays {

/// The level's pause menu ("Game paused") or, in its settings form, the map's settings
/// panel ("Settings"): music and sound switches and two buttons that leave or close.
/// Closing plays the entrance backwards, fades out and then calls onResumeGame once.
class InGameMenuOverlay : public Overlay {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.overlays.InGameMenuOverlay";

    explicit InGameMenuOverlay(std::function<void()> onEndGame,
                               std::function<void()> onResumeGame = nullptr,
                               bool showSettingsMenu = false,
                               std::function<void()> onLoadAvatars = nullptr);
    std::string className() const override { return CLASS_NAME; }

    std::function<void()> onEndGame;
    std::function<void()> onResumeGame;
    std::shared_ptr<ui::buttons::MenuButton> music_btn;
    std::shared_ptr<ui::buttons::MenuButton> soundBtn;
    bool showSettingsMenu;
    std::function<void()> onLoadAvatars;

protected:
    void createContent() override;
    void onReverseAnimComplete() override;
    void cleanUp() override;

private:
    /// The host's advert box shows above the panel (hosted, not beside a column).
    bool adAbovePanel() const;
    std::shared_ptr<ui::buttons::MenuButton> addButton(const std::string& name,
                                                       const std::string& label,
                                                       std::function<void()> onPress);
    void toggleMusic();
    void toggleSound();
    void resume();
    void endGame();
    void loadAvatars();
    void fadeOutThen(std::function<void()> then);

    int32_t buttonWid_ = 0;
    int32_t buttonHei_ = 0;
    bool closing_ = false;
};

}  // namespace hidden_objects::overlays

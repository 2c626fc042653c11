#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/hidden_objects/screens/MenuScreen.h"
#include "game/hidden_objects/ui/buttondrawer/ButtonDrawer.h"
#include "game/hidden_objects/ui/buttons/MainMenuButton.h"
#include "platform/classic/text/TextStyle.h"
#include "platform/events/ListenerHandle.h"

namespace hidden_objects::screens {

/// The first screen after loading: the two play buttons, a two-column grid of secondary
/// buttons, the drawer of sound and link buttons, a staggered 3D intro played backwards
/// before every action that leaves, and the hidden tap codes.
class MainMenu : public MenuScreen {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.MainMenu";
    static constexpr const char* PLAY_GAME = "playGame";
    static constexpr double INTRO_TURN = 2.2;

    /// Set once the cross-promotion splash has been shown in this run.
    static inline bool SPLASH_SEEN = false;

    MainMenu();
    ~MainMenu() override;
    std::string className() const override { return CLASS_NAME; }

    /// The campaign entry: map mode on, then "playGame" (not training).
    void campaign();
    /// The free-play entry: map mode off, then "playGame" (not training).
    void freePlay();
    /// Opens a page: "minigames" and "slots" come back to the main menu.
    void openPage(const std::string& pageID);
    /// Prints the scale and the label style sheet to the on-screen debug log.
    void runDebug();
    /// One style of the label style sheet as its set properties, each "name=value ".
    static std::string describeStyle(const platform::classic::text::TextStylePatch& style);
    /// The games-site address with the query keys that tell the site where the visit came
    /// from.
    static std::string gamesSiteAddress(const std::string& site, const std::string& campaign);

    bool inTransition = false;
    const std::string& pendingMenuID() const { return menuID; }
    /// From a choice that leaves the menu to the next screen: the router then ignores the
    /// back key, which would otherwise ask to quit under the screen that follows.
    bool handingOver() const { return handingOver_; }

protected:
    void onAddedToStage() override;
    void cleanUp() override;

private:
    using Action = std::function<void()>;
    std::shared_ptr<ui::buttons::MainMenuButton> addButton(
        const std::string& id, const std::string& label, const std::string& type, int32_t x,
        int32_t y, bool outro, Action action, bool locked = false, const std::string& icon = "");
    void askHost();
    void buildButtons();
    void addSoundPanel();
    void buildIntro();
    void animateOut(const std::string& id, bool outro, const Action& action);
    void openDailyReward();
    void openGallery();
    void openCrossPromotion();

    bool lotteryAvailable = false;
    bool handingOver_ = false;
    std::string menuID;
    bool useGLF = false;
    std::shared_ptr<ui::buttondrawer::ButtonDrawer> soundPanel;
    std::vector<std::shared_ptr<ui::buttons::MainMenuButton>> buttons_;
    std::shared_ptr<ui::buttons::MainMenuButton> cxpButton_;
    bool cxpOnRight_ = false;
    platform::events::ScopedListeners rootListeners_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace hidden_objects::screens

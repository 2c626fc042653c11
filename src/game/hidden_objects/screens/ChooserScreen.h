#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/hidden_objects/screens/MenuScreen.h"
#include "game/hidden_objects/ui/buttons/IconButton.h"
#include "game/hidden_objects/ui/buttons/MainMenuButton.h"

namespace hidden_objects::screens {

/// One button of a chooser: its id, label, icon, lock badge and, when locked, its price and
/// the name its unlock caption uses.
struct ChooserEntry {
    std::string id;
    std::string label;
    std::string icon;
    std::string lockBadge;
    bool locked = false;
    int32_t price = 0;
    std::string unlockName;
};

/// What the coin unlock panel of a chooser says and where it returns.
struct ChooserUnlock {
    std::string type;
    std::string header;
    std::string captionEnd;
    std::string logName;
    std::string pageID;
};

/// The common build of the difficulty and play-mode choosers: four big buttons stacked in a
/// band, a back button, an entrance played backwards before every exit, and locked buttons
/// that open the coin unlock panel instead of leaving.
class ChooserScreen : public MenuScreen {
public:
    static constexpr int32_t BUTTONS = 4;

    ChooserScreen(double menuHeightFactor, double bandTop);

    /// The choice waiting for the exit to end: a button id, "back", or empty.
    const std::string& pendingChoice() const { return pending_; }
    bool leaving() const { return leaving_; }

protected:
    void onAddedToStage() override;
    void cleanUp() override;
    virtual std::vector<ChooserEntry> entries() const = 0;
    virtual ChooserUnlock unlockSpec() const = 0;
    /// Acts on a choice once the exit has played.
    virtual void act(const std::string& id) = 0;
    /// Records a bought unlock in the save store.
    virtual void recordUnlock(const std::string& id) = 0;

private:
    void buildButtons();
    void buildEntrance();
    void press(const ChooserEntry& entry);
    void leave(const std::string& choice);
    void openUnlock(const ChooserEntry& entry);

    double bandTop_;
    std::string pending_;
    bool leaving_ = false;
    std::vector<std::shared_ptr<ui::buttons::MainMenuButton>> buttons_;
    std::shared_ptr<ui::buttons::IconButton> backButton_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace hidden_objects::screens

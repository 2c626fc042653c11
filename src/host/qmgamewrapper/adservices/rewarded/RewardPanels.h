#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/classic/Group.h"
#include "platform/classic/Stage.h"
#include "platform/classic/TextBox.h"
#include "platform/runtime/RunLoop.h"

namespace qmgamewrapper::adservices::rewarded {

/// The rewarded-video manager's three panels: the brand opt-in, the success and the failure
/// panel, read from the authored documents of the stage's orientation (a stored copy wins)
/// and laid over everything on the host's stage. While one is up the game's display takes no
/// touches. The panels' buttons run the manager's commands; their text fields show the texts
/// the manager sets.
class RewardPanels {
public:
    struct Commands {
        std::function<void()> userOptIn;
        std::function<void()> userCancel;
        std::function<void()> closeFailure;
        std::function<void()> closeConfirmation;
    };
    enum class Panel { OptIn, Success, Failure };

    /// Starts loading the panels, each on a later turn.
    RewardPanels(std::weak_ptr<platform::classic::Stage> stage, Commands commands);
    ~RewardPanels();
    RewardPanels(const RewardPanels&) = delete;
    RewardPanels& operator=(const RewardPanels&) = delete;

    /// The panel, once loaded; null until then or when it could not be read.
    std::shared_ptr<platform::classic::Group> panel(Panel which) const;
    bool isUp(Panel which) const;
    /// Sizes the panel, switches the game's input off and adds it on top of the stage; the
    /// opt-in panel goes to its first frame. False when the panel is not loaded.
    bool show(Panel which);
    /// Takes the panel off the stage; false when it was not up.
    bool remove(Panel which);
    bool anyUp() const;

    /// Writes the texts into the bound fields and keeps them for panels still loading.
    void setTexts(const std::string& title, const std::string& offer,
                  const std::string& confirmation);

    /// Switches the touches of the game's display on or off; one "on" undoes any number of
    /// "off".
    static void setGameInput(bool on);

private:
    void load(Panel which, const std::string& file);
    /// Binds the buttons and, with `texts`, the text fields. The failure panel keeps its own
    /// words: the offer's title and confirmation would read wrong on it.
    void bind(platform::classic::Group& container, bool texts);
    void size(platform::classic::Group& panel) const;
    void writeTexts();

    std::weak_ptr<platform::classic::Stage> stage_;
    Commands commands_;
    std::shared_ptr<platform::classic::Group> panels_[3];
    // Every panel's fields of each name, so that no panel keeps its placeholder text.
    std::vector<std::weak_ptr<platform::classic::TextBox>> titleTextFields_, rewardTextFields_,
        finalRewardTexts_;
    std::string title_ = "initial", offer_ = "initial", confirmation_ = "initial";
    platform::runtime::LoopHandle loading_;
    // Tells the panels' commands that the panels are gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace qmgamewrapper::adservices::rewarded

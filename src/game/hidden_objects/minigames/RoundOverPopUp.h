#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/hidden_objects/overlays/Overlay.h"

namespace hidden_objects::minigames {

/// A mini-game round's result: "Round complete!", the score against the best one, the coins
/// earned in coin mode (paid when the popup is built), then the game's own buttons. A button
/// removes the popup and passes its action on.
class RoundOverPopUp : public overlays::Overlay {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.minigames.RoundOverPopUp";
    using Choice = std::function<void(const std::string& action)>;

    struct Button {
        std::string name;
        std::string label;
        std::string action;
    };
    /// What one game's round result differs in.
    struct Round {
        int32_t score = 0;
        /// Saves the score where it is a best one and says whether it was; runs once.
        std::function<bool(LocalStorage&)> recordScore;
        /// The best score before this round, as recordScore left it.
        int32_t LocalStorage::*previousBest = nullptr;
        /// The coins the round pays; none outside coin mode.
        std::optional<int32_t> coins;
        std::vector<Button> buttons;
        /// The interstitial advert shown with the result.
        int32_t adType = 0;
    };

    RoundOverPopUp(Round round, Choice onSelected);
    std::string className() const override { return CLASS_NAME; }

protected:
    void createContent() override;

private:
    void addScore();
    void addCoins(int32_t coins);
    void addButton(const Button& button);
    void choose(std::string action);

    Round round;
    Choice onSelected;
};

}  // namespace hidden_objects::minigames

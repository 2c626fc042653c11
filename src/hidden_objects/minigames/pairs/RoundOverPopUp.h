#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "hidden_objects/overlays/Overlay.h"

namespace hidden_objects::minigames::pairs {

/// The memory round's result: the score against the best one of the mode and level, the
/// coins earned in coin mode (paid when the popup is built), then "Next Level" (not on the
/// last level), "Change difficulty" (classic only) and "Back to menu".
class RoundOverPopUp : public overlays::Overlay {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.minigames.pairs.RoundOverPopUp";
    static constexpr const char* NEXT_LEVEL = "nextLevel";
    static constexpr const char* DIFFICULTY = "difficulty";
    static constexpr const char* MENU = "menu";
    using Choice = std::function<void(const std::string& action)>;

    RoundOverPopUp(int32_t level, Choice onSelected, int32_t score, bool isLastLevel,
                   bool arcadeMode);
    std::string className() const override { return CLASS_NAME; }

    /// Coins for a score: a tenth, halves rounded up.
    static int32_t coinsFor(int32_t score);

protected:
    void createContent() override;

private:
    void addButton(const char* name, const std::string& label, const char* action);
    void choose(const std::string& action);

    int32_t level;
    Choice onSelected;
    int32_t score;
    bool isLastLevel;
    bool arcadeMode;
};

}  // namespace hidden_objects::minigames::pairs

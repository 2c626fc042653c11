#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "hidden_objects/overlays/Overlay.h"

namespace hidden_objects::minigames::match3 {

/// The match-3 round's result: the score against the best one, the coins earned in coin mode
/// (paid when the popup is built), then "Play Again" or "Back to menu".
class RoundOverPopUp : public overlays::Overlay {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.minigames.match3.RoundOverPopUp";
    using Choice = std::function<void(const std::string& action)>;

    RoundOverPopUp(int32_t score, Choice onSelected);
    std::string className() const override { return CLASS_NAME; }

protected:
    void createContent() override;

private:
    void choose(const std::string& action);

    int32_t score;
    Choice onSelected;
};

}  // namespace hidden_objects::minigames::match3

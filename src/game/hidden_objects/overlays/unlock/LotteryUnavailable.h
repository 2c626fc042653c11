#pragma once

#include <optional>
#include <string>

#include "game/hidden_objects/overlays/NoticeOverlay.h"

namespace hidden_objects::overlays::unlock {

/// The "no spins" notice: the daily reward is shut, and how long until the next free spins.
/// It changes no state.
class LotteryUnavailable : public NoticeOverlay {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.overlays.unlock.LotteryUnavailable";
    static constexpr const char* TITLE = "You have no spins to play!";

    LotteryUnavailable();
    std::string className() const override { return CLASS_NAME; }

    /// The time left as the notice words it; a date already past reads as no time left.
    static std::string timeLeftText(std::optional<double> availableDate, double now);

protected:
    void createContent() override;
};

}  // namespace hidden_objects::overlays::unlock

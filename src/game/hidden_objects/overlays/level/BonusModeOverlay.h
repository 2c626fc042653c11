#pragma once

#include <functional>

#include "game/hidden_objects/overlays/Overlay.h"

namespace hidden_objects::overlays {

/// The "Bonus mode!" announcement after the last target of a timed level. Only "Continue"
/// leaves it: after the reversed entrance the start callback runs, which removes the overlay
/// and starts the bonus round. The back key does nothing.
class BonusModeOverlay : public Overlay {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.overlays.BonusModeOverlay";
    static constexpr const char* TEXT =
        "Items are worth more points.\nTime runs faster so hurry up!";

    explicit BonusModeOverlay(std::function<void()> onLoadStartBonusRound);
    std::string className() const override { return CLASS_NAME; }

protected:
    void createContent() override;
    void onReverseAnimComplete() override;
};

}  // namespace hidden_objects::overlays

#pragma once

#include <functional>

#include "game/hidden_objects/overlays/NoticeOverlay.h"

namespace hidden_objects::overlays {

/// The "Coin status" panel: the saved balance when it opened, and how coins are earned and
/// used.
class CoinsStatus : public NoticeOverlay {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.overlays.CoinsStatus";
    static constexpr const char* TITLE = "Coin status";
    static constexpr const char* CAPTION = "Your coins:";
    static constexpr const char* INFO =
        "Earn coins by completing levels, playing mini games, or the daily reward.\n"
        "Use coins to unlock new content.";

    /// moveDown is accepted and changes nothing.
    explicit CoinsStatus(bool moveDown = false, std::function<void()> onClosed = nullptr);
    std::string className() const override { return CLASS_NAME; }

protected:
    void createContent() override;
};

}  // namespace hidden_objects::overlays

#pragma once

#include <functional>

#include "hidden_objects/overlays/Overlay.h"

namespace hidden_objects::overlays {

/// The "Coin status" panel: the saved balance when it opened, and how coins are earned and
/// used. Its close button plays the entrance backwards and then fades it out; the back key
/// fades it out at once.
class CoinsStatus : public Overlay {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.overlays.CoinsStatus";
    static constexpr const char* TITLE = "Coin status";
    static constexpr const char* CAPTION = "Your coins:";
    static constexpr const char* INFO =
        "Earn coins by completing levels, playing mini games, or the daily reward.\n"
        "Use coins to unlock new content.";
    static constexpr double FADE_SECONDS = 0.7;

    /// moveDown is accepted and changes nothing.
    explicit CoinsStatus(bool moveDown = false, std::function<void()> onClosed = nullptr);
    std::string className() const override { return CLASS_NAME; }

    /// Fades the panel out, then calls onClosed and leaves the parent.
    void close() override;

protected:
    void createContent() override;
    void onReverseAnimComplete() override;
    void cleanUp() override;

private:
    std::function<void()> onClosed;
    bool closing_ = false;
};

}  // namespace hidden_objects::overlays

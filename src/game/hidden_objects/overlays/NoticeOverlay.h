#pragma once

#include <functional>
#include <string>

#include "game/hidden_objects/overlays/Overlay.h"

namespace hidden_objects::overlays {

/// A notice panel: a title dropping in over what the notice shows, and a close button. The
/// close button plays the entrance backwards and then fades the panel out; the back key fades
/// it out at once. Faded out, it calls onClosed and leaves its parent.
class NoticeOverlay : public Overlay {
public:
    static constexpr double FADE_SECONDS = 0.7;

    void close() override;

protected:
    explicit NoticeOverlay(std::function<void()> onClosed = nullptr);

    /// Builds the panel from panelTop, a share of the screen's height, adds the close button
    /// and reports the level-select state; the subclass then calls animateIn.
    void open(double panelTop);
    /// The title across the screen at nextY, dropping from its own height above as it fades
    /// in; returns its height.
    double addTitle(const std::string& text, double size);
    void onReverseAnimComplete() override;
    void cleanUp() override;

private:
    std::function<void()> onClosed_;
    bool closing_ = false;
};

}  // namespace hidden_objects::overlays

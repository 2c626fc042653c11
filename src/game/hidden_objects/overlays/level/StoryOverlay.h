#pragma once

#include <functional>
#include <string>

#include "game/hidden_objects/overlays/ContinuePanel.h"

namespace hidden_objects::overlays {

/// A text panel with "Continue": a level's story or fun fact, or the campaign's closing
/// text. "Continue" plays the entrance backwards, then closes; the back key closes at once.
/// However it closes, onContinue runs once.
class StoryOverlay : public ContinuePanel {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.overlays.StoryOverlay";
    static constexpr const char* PLACEHOLDER =
        "Once Upon a Time, there was born a baby girl. Skin as white as snow, and lips as red "
        "as the rose.";

    explicit StoryOverlay(std::string story_str = "", std::function<void()> onContinue = nullptr,
                          bool doFadeOut = true, double a_panelBGAlpha = 0.9);
    std::string className() const override { return CLASS_NAME; }

    void close() override;

    std::string story_str;
    bool doFadeOut;

protected:
    void createContent() override;
};

}  // namespace hidden_objects::overlays

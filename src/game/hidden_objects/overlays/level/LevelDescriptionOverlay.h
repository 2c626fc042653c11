#pragma once

#include <functional>
#include <memory>

#include "game/hidden_objects/overlays/ContinuePanel.h"
#include "platform/gpu/filters/ColorMatrixFilter.h"

namespace hidden_objects::vo {
class LevelVO;
}

namespace hidden_objects::overlays {

/// A campaign level's rules before play: the mode and difficulty icons, the rules text and
/// "Continue". However it closes, onContinue runs once.
class LevelDescriptionOverlay : public ContinuePanel {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.overlays.LevelDescriptionOverlay";

    explicit LevelDescriptionOverlay(const vo::LevelVO& level_vo,
                                     std::function<void()> onContinue = nullptr);
    std::string className() const override { return CLASS_NAME; }

    void close() override;

    std::string playmode;
    std::string difficulty;
    std::shared_ptr<platform::gpu::ColorMatrixFilter> colorMatrixFilter;

protected:
    void createContent() override;

private:
    void addIcons();
};

}  // namespace hidden_objects::overlays

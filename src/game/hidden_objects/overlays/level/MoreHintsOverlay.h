#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/hidden_objects/overlays/Overlay.h"

namespace hidden_objects::screens {
class Game;
}

namespace hidden_objects::overlays {

/// The hint status panel: the hints left, or the free-hint timer and claim once they ran
/// out, and the purchase of five hints. It pauses the level screen it opens over and resumes
/// it when it closes; the close callback learns whether the count changed.
class MoreHintsOverlay : public Overlay {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.overlays.MoreHintsOverlay";
    static constexpr int32_t HINTS_PER_PURCHASE = 5;

    explicit MoreHintsOverlay(std::function<void(bool)> a_onCloseCallback, bool a_isReload = false);
    std::string className() const override { return CLASS_NAME; }

    void close() override;

    /// The free-hint timer's text for the milliseconds left.
    static std::string freeHintTimerText(double msLeft);

    std::weak_ptr<screens::Game> _game;
    std::function<void(bool)> _onCloseCallback;
    bool _isReload;
    int32_t hintCost = 50;

protected:
    void createContent() override;
    void onReverseAnimComplete() override;

private:
    void addFreeHintLine(double availDate);
    std::shared_ptr<platform::gpu::DisplayObject> addButton(const std::string& name,
                                                            const std::string& label,
                                                            double labelSize,
                                                            std::function<void()> onPress);
    void claimFreeHint();
    void buyHints();
    void goBack();
    void finish(bool reload);

    bool finished_ = false;
};

}  // namespace hidden_objects::overlays

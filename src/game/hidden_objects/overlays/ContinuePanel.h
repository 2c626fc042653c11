#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/hidden_objects/overlays/Overlay.h"
#include "platform/gpu/text/TextField.h"

namespace hidden_objects::overlays {

/// The layout the text panels share: an empty strip where an advert may go, a paragraph and a
/// "Continue" button half the content wide. "Continue" plays the entrance backwards, then
/// closes. finish() takes the panel off and runs onContinue, once however often it is asked.
class ContinuePanel : public Overlay {
public:
    std::function<void()> onContinue;

protected:
    explicit ContinuePanel(std::function<void()> onContinue = nullptr, double panelBGAlpha = 0.9);

    /// Names the panel and builds it from a share of the stage's height down, then lets it in.
    void open(const std::string& name, double panelTop);
    void addAdRoom(int32_t height);
    /// The paragraph at the next place down; the place after it is left below it.
    std::shared_ptr<platform::gpu::text::TextField> addText(const std::string& name,
                                                            const std::string& text);
    void addContinueButton();
    void finish();

    void onReverseAnimComplete() override;
    void cleanUp() override;

private:
    bool finished_ = false;
};

}  // namespace hidden_objects::overlays

#pragma once

#include <memory>
#include <string>

#include "platform/gpu/display/DisplayObjectContainer.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/text/TextField.h"
#include "platform/gpu/ui/PressTracker.h"

namespace platform::gpu::ui {

/// A button of two pictures: the up state at rest and the down state while pressed (the up
/// state again when there is none), with an optional text centred on it. A press released
/// over the button sends "triggered". A disabled button shows at half opacity and ignores
/// touches.
class Button : public DisplayObjectContainer {
public:
    static constexpr const char* TRIGGERED = "triggered";

    explicit Button(std::shared_ptr<Texture> upState, std::string text = {},
                    std::shared_ptr<Texture> downState = {});

    std::string className() const override { return "platform.gpu.ui.Button"; }

    const std::shared_ptr<Texture>& upState() const { return upState_; }
    void setUpState(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& downState() const { return downState_; }
    void setDownState(std::shared_ptr<Texture> texture);

    /// The text on the button; empty for none.
    std::string text() const;
    void setText(const std::string& text);
    /// The look of the text (centred on the button by default).
    text::TextFormat textFormat() const;
    void setTextFormat(text::TextFormat format);

    bool enabled() const { return presses_.enabled(); }
    void setEnabled(bool enabled);
    /// True while a touch that began on the button is down.
    bool isDown() const { return presses_.isDown(); }

private:
    void showPressed(bool pressed);
    text::TextField& textField();
    void fitText();

    std::shared_ptr<Texture> upState_;
    std::shared_ptr<Texture> downState_;
    std::shared_ptr<DisplayObjectContainer> contents_;
    std::shared_ptr<Image> image_;
    std::shared_ptr<text::TextField> text_;
    PressTracker presses_;
};

}  // namespace platform::gpu::ui

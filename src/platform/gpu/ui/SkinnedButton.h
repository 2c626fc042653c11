#pragma once

#include <memory>
#include <string>

#include "platform/gpu/display/DisplayObjectContainer.h"
#include "platform/gpu/ui/HtmlLabel.h"
#include "platform/gpu/ui/PressTracker.h"

namespace platform::gpu::ui {

/// The skinned button of our UI controls: a default skin at rest and a pressed skin while
/// pressed, sized to the button; a marked-up label styled by a style sheet; an optional
/// icon beside the label. Label and icon are centred together (or start at a left padding)
/// and centred vertically; the offsets move them from there. A press released over the
/// button sends "triggered"; a disabled button shows at half opacity and ignores touches.
class SkinnedButton : public DisplayObjectContainer {
public:
    static constexpr const char* TRIGGERED = "triggered";

    enum class IconPosition { Left, Right };
    enum class Align { Left, Center };

    SkinnedButton();

    std::string className() const override { return "platform.gpu.ui.SkinnedButton"; }

    /// Skins are stretched to the button: a nine-slice skin by its grid, others by scaling.
    const std::shared_ptr<DisplayObject>& defaultSkin() const { return defaultSkin_; }
    void setDefaultSkin(std::shared_ptr<DisplayObject> skin);
    const std::shared_ptr<DisplayObject>& downSkin() const { return downSkin_; }
    void setDownSkin(std::shared_ptr<DisplayObject> skin);

    /// The label as marked-up text; empty for none.
    const std::string& label() const { return label_->text(); }
    void setLabel(std::string html);
    void setStyleSheet(std::shared_ptr<const classic::text::StyleTable> sheet);
    /// The default format the style sheet's entries lay over.
    void setTextFormat(text::TextFormat format);
    const HtmlLabel& labelField() const { return *label_; }

    const std::shared_ptr<DisplayObject>& defaultIcon() const { return icon_; }
    void setDefaultIcon(std::shared_ptr<DisplayObject> icon);
    void setIconPosition(IconPosition position);
    /// Moves the icon from its place beside the label.
    void setIconOffset(Point offset);
    /// Moves the label from its place.
    void setLabelOffset(Point offset);
    /// Space between label and icon.
    void setGap(double gap);
    void setHorizontalAlign(Align align);
    /// Where left-aligned content starts.
    void setPaddingLeft(double padding);

    void setSize(double width, double height);
    double buttonWidth() const { return width_; }
    double buttonHeight() const { return height_; }

    bool isEnabled() const { return presses_.enabled(); }
    void setIsEnabled(bool enabled);
    bool isDown() const { return presses_.isDown(); }

    /// The button's area counts as hit, also where the skin is transparent.
    DisplayObject* hitTest(Point local, bool forTouch) override;

private:
    void replace(std::shared_ptr<DisplayObject>& slot, std::shared_ptr<DisplayObject> next,
                 int index);
    void showPressed(bool pressed);
    void layout();
    /// Sets a layout property and lays the button out again.
    template <class T>
    void relayout(T& field, T value) {
        field = value;
        layout();
    }

    std::shared_ptr<DisplayObjectContainer> contents_;
    std::shared_ptr<DisplayObject> defaultSkin_;
    std::shared_ptr<DisplayObject> downSkin_;
    std::shared_ptr<DisplayObject> icon_;
    std::shared_ptr<HtmlLabel> label_;
    IconPosition iconPosition_ = IconPosition::Right;
    Point iconOffset_;
    Point labelOffset_;
    double gap_ = 0;
    Align align_ = Align::Center;
    double paddingLeft_ = 0;
    double width_ = 0;
    double height_ = 0;
    PressTracker presses_;
};

}  // namespace platform::gpu::ui

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/classic/Effects.h"
#include "platform/classic/text/StyleTable.h"
#include "platform/gpu/display/DisplayObject.h"
#include "platform/gpu/text/AutoSize.h"
#include "platform/gpu/text/TextFormat.h"
#include "platform/gpu/texture/Texture.h"

namespace platform::classic {
class TextBox;
}

namespace platform::gpu::text {

/// A text in a box on the GPU tree. The text is drawn by the classic layer into a
/// transparent picture that becomes a texture; the texture is kept until a property
/// changes, and the old one is disposed when the text is drawn again. The text stands 2
/// points inside the box. Text fields ignore touches unless made touchable.
class TextField : public DisplayObject {
public:
    TextField(double width, double height, std::string text = {}, TextFormat format = {});
    ~TextField() override;

    std::string className() const override { return "platform.gpu.text.TextField"; }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    /// When on, the text is read as the small HTML of classic text fields, styled by the
    /// style sheet over the format.
    bool isHtmlText() const { return html_; }
    void setIsHtmlText(bool html);
    const std::shared_ptr<const classic::text::StyleTable>& styleSheet() const {
        return styleSheet_;
    }
    void setStyleSheet(std::shared_ptr<const classic::text::StyleTable> sheet);
    const TextFormat& format() const { return format_; }
    void setFormat(TextFormat format);

    /// Whether lines wrap at the box's width (on by default).
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool wrap);
    AutoSize autoSize() const { return autoSize_; }
    void setAutoSize(AutoSize mode);
    /// When on (and the box does not follow the text), the format's font size shrinks
    /// until the text fits; sizes set by the style sheet stay.
    bool autoScale() const { return autoScale_; }
    void setAutoScale(bool on);
    /// A hint that the text may be drawn in one batch with its neighbours; our renderer
    /// batches every quad of the same texture, so it changes nothing drawn.
    bool batchable() const { return batchable_; }
    void setBatchable(bool on) { batchable_ = on; }
    /// Glows, shadows and other classic effects drawn with the text; the picture grows by
    /// their reach so that they are not cut at the box.
    const std::vector<classic::Effect>& effects() const { return effects_; }
    void setEffects(std::vector<classic::Effect> effects);

    /// The box asked for; the sides that auto-size follows are replaced by the text's.
    void setSize(double width, double height);
    /// The box after auto-sizing, in own coordinates.
    Rectangle box() const;
    /// Where the text itself stands in the box.
    Rectangle textBounds() const;
    /// The font size drawn: the format's, or smaller under auto-scale.
    double drawnFontSize() const;

    /// The current picture; null before the first draw or after dispose.
    const std::shared_ptr<Texture>& texture() const { return texture_; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(Batcher& painter) override;
    void dispose() override;

private:
    struct Layout {
        double width = 0;
        double height = 0;
        double fontSize = 0;
        double offsetY = 0;
    };

    void changed();
    /// Sets a property and marks the field changed when the value differs.
    template <class T>
    void update(T& field, T value) {
        if (field == value)
            return;
        field = std::move(value);
        changed();
    }
    const Layout& layout() const;
    /// Configures the classic text field for a font size and a wrap width (0: no wrap).
    void configure(classic::TextBox& box, double fontSize, double wrapWidth) const;
    double fittingFontSize(classic::TextBox& box) const;
    void redraw();
    double effectReach() const;
    void releaseTexture();

    std::string text_;
    bool html_ = false;
    std::shared_ptr<const classic::text::StyleTable> styleSheet_;
    TextFormat format_;
    bool wordWrap_ = true;
    AutoSize autoSize_ = AutoSize::None;
    bool autoScale_ = false;
    bool batchable_ = false;
    std::vector<classic::Effect> effects_;
    double width_;
    double height_;

    std::unique_ptr<classic::TextBox> box_;
    mutable Layout layout_;
    mutable bool layoutValid_ = false;
    bool needsRedraw_ = true;
    std::shared_ptr<Texture> texture_;
    double reach_ = 0;
};

}  // namespace platform::gpu::text

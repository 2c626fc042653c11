#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/classic/Node.h"
#include "platform/classic/text/LineMetrics.h"
#include "platform/classic/text/StyleTable.h"
#include "platform/classic/text/StyledText.h"
#include "platform/classic/text/TextStyle.h"

namespace platform::classic {

namespace text {
class TextLayout;
}

/// How a text field's box follows its text: not at all, or growing from its left edge,
/// its centre or its right edge. The height always follows when sizing is on.
enum class AutoSize { None, Left, Center, Right };

/// A text field: plain or marked-up text in a box, drawn with the application's fonts.
/// The text stands 2 pixels inside the box on every side. An input field takes typing
/// from the stage while it has the focus and sends "change" after each edit. Only the first
/// text::MAX_LAID_OUT_BYTES of a text are laid out and shown; the text itself is kept whole.
class TextBox : public Node {
public:
    /// The space between the box and its text, on each side.
    static constexpr double GUTTER = 2;

    TextBox();
    ~TextBox() override;
    std::string className() const override { return "platform::classic::TextBox"; }

    /// Plain text in the default style.
    void setText(const std::string& text);
    /// The text without markup, paragraphs separated by "\n".
    const std::string& text() const { return styled_.text; }
    /// The text with its runs of style.
    const text::StyledText& styledText() const { return styled_; }
    /// Marked-up text (see text::Markup) over the default style and the style table.
    void setHtmlText(const std::string& html);
    const std::string& htmlText() const { return html_; }
    /// Appends plain text in the default style.
    void appendText(const std::string& more);
    /// Appends plain text in a style of its own.
    void appendText(const std::string& more, const text::TextStyle& style);

    /// The style of text set from now on; setting it restyles plain text already there.
    void setDefaultStyle(const text::TextStyle& style);
    const text::TextStyle& defaultStyle() const { return defaultStyle_; }
    void setStyleTable(std::shared_ptr<const text::StyleTable> table);

    void setSize(double width, double height);
    double boxWidth() const { return boxW_; }
    double boxHeight() const { return boxH_; }
    void setWordWrap(bool wrap);
    bool wordWrap() const { return wordWrap_; }
    void setMultiline(bool multiline) { multiline_ = multiline; }
    bool multiline() const { return multiline_; }
    void setAutoSize(AutoSize mode);
    AutoSize autoSize() const { return autoSize_; }
    void setBorder(bool on, uint32_t rgb = 0x000000);
    void setBackground(bool on, uint32_t rgb = 0xFFFFFF);

    /// Size of the text itself, without the gutter.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    /// Metrics of a line, x and y in the box's coordinates; zeros past the last line.
    text::LineMetrics lineMetrics(int index) const;
    /// The width one line of text would take in the default style.
    double measureText(const std::string& text) const;

    /// Makes the field an input field (typing allowed) or a display one.
    void setInput(bool input) { input_ = input; }
    bool isInput() const { return input_; }
    /// Most characters an input field takes; 0 for no limit.
    void setMaxChars(int n) { maxChars_ = n; }
    /// Typing at the end of the text (the caret stays at the end), then "change".
    void typeText(const std::string& typed);
    /// Deletes the last character, then "change" when there was one.
    void deleteBackward();

    Rect contentBounds() const override { return {0, 0, boxW_, boxH_}; }
    bool interactive() const override { return true; }

protected:
    void paintContent(Painter& painter) const override;

private:
    const text::TextLayout& layout() const;
    void relayout();
    /// Says once per text when it is longer than a layout takes.
    void reportCut();

    text::StyledText styled_;
    std::string html_;
    bool isHtml_ = false;
    text::TextStyle defaultStyle_;
    std::shared_ptr<const text::StyleTable> styles_;
    double boxW_ = 100, boxH_ = 100;
    bool wordWrap_ = false;
    bool multiline_ = false;
    AutoSize autoSize_ = AutoSize::None;
    bool border_ = false, background_ = false;
    uint32_t borderColor_ = 0, backgroundColor_ = 0xFFFFFF;
    bool input_ = false;
    int maxChars_ = 0;
    bool cutReported_ = false;
    mutable std::unique_ptr<text::TextLayout> layout_;
    mutable int layoutGeneration_ = -1;
};

}  // namespace platform::classic

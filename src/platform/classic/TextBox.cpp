/*
 * Holds styled text in a box and lays it out lazily. Edits change the styled text and end in
 * relayout(), which drops the cached layout and, with automatic sizing, measures a new one to fit
 * the box. Measuring and painting both go through layout(), which builds the layout when it is
 * absent or the font library's generation has moved on. The source string is kept beside the
 * styled runs, so marked-up text can be parsed again when the default style or the style table
 * changes. Typing and deleting pass through the same setters and then send "change".
 */
#include "platform/classic/TextBox.h"

#include "platform/classic/Painter.h"
#include "platform/classic/text/FontLibrary.h"
#include "platform/classic/text/Markup.h"
#include "platform/classic/text/TextLayout.h"
#include "platform/classic/text/Utf8.h"
#include "platform/runtime/Log.h"

namespace platform::classic {

TextBox::TextBox() = default;
TextBox::~TextBox() = default;

void TextBox::setText(const std::string& t) {
    styled_ = text::StyledText::plain(t, defaultStyle_);
    html_ = t;
    isHtml_ = false;
    cutReported_ = false;
    reportCut();
    relayout();
}

void TextBox::setHtmlText(const std::string& html) {
    html_ = html;
    isHtml_ = true;
    styled_ = text::Markup::parse(html, defaultStyle_, styles_.get());
    cutReported_ = false;
    reportCut();
    relayout();
}

void TextBox::appendText(const std::string& more) {
    appendText(more, defaultStyle_);
}

void TextBox::appendText(const std::string& more, const text::TextStyle& style) {
    styled_.append(more, style);
    html_ += more;
    reportCut();
    relayout();
}

void TextBox::setDefaultStyle(const text::TextStyle& style) {
    defaultStyle_ = style;
    if (isHtml_)
        setHtmlText(html_);
    else
        setText(styled_.text);
}

void TextBox::setStyleTable(std::shared_ptr<const text::StyleTable> table) {
    styles_ = std::move(table);
    // Plain text does not use the table, so it needs no new layout.
    if (isHtml_)
        setHtmlText(html_);
}

void TextBox::setSize(double width, double height) {
    boxW_ = std::max(0.0, width);
    boxH_ = std::max(0.0, height);
    relayout();
}

void TextBox::setWordWrap(bool wrap) {
    wordWrap_ = wrap;
    relayout();
}

void TextBox::setAutoSize(AutoSize mode) {
    autoSize_ = mode;
    relayout();
}

void TextBox::setBorder(bool on, uint32_t rgb) {
    border_ = on;
    borderColor_ = rgb;
    // The frame does not affect the layout, so a repaint is enough.
    invalidate();
}

void TextBox::setBackground(bool on, uint32_t rgb) {
    background_ = on;
    backgroundColor_ = rgb;
    invalidate();
}

const text::TextLayout& TextBox::layout() const {
    int generation = text::FontLibrary::instance().generation();
    if (!layout_ || layoutGeneration_ != generation) {
        // A 100 wide box wraps at 96. The floor of 1 keeps a very narrow box wrapping, since 0 is
        // what is passed for no wrapping.
        double wrap = wordWrap_ ? std::max(1.0, boxW_ - 2 * GUTTER) : 0;
        layout_ = std::make_unique<text::TextLayout>(styled_, wrap);
        layout_->align(boxW_ - 2 * GUTTER);
        // Read again after the build, so a generation that moved meanwhile does not force another
        // one.
        layoutGeneration_ = text::FontLibrary::instance().generation();
    }
    return *layout_;
}

void TextBox::reportCut() {
    // Setting a text clears the flag but appending does not, so a text that grows piece by piece
    // is logged once.
    if (cutReported_ || styled_.text.size() <= text::MAX_LAID_OUT_BYTES)
        return;
    cutReported_ = true;
    platform::runtime::Log::debug("TextBox: a text of " + std::to_string(styled_.text.size()) +
                                  " bytes is shown up to its first " +
                                  std::to_string(text::MAX_LAID_OUT_BYTES) + " bytes");
}

// Sizing keeps the edge the mode names in place: the left edge, the centre or the right edge.
void TextBox::relayout() {
    layout_.reset();
    if (autoSize_ != AutoSize::None) {
        double oldW = boxW_;
        if (!wordWrap_)
            boxW_ = layout().textWidth() + 2 * GUTTER;
        boxH_ = layout().textHeight() + 2 * GUTTER;
        // When the box shrinks from 100 to 60, Center moves it right by 20, Right by 40 and Left
        // not at all.
        double shift = autoSize_ == AutoSize::Center  ? (oldW - boxW_) / 2
                       : autoSize_ == AutoSize::Right ? oldW - boxW_
                                                      : 0;
        // The measured layout was aligned to the old width; the next use builds one for the new
        // box.
        layout_.reset();
        if (shift != 0)
            setX(x() + shift);
    }
    invalidate();
}

double TextBox::textWidth() const {
    return layout().textWidth();
}
double TextBox::textHeight() const {
    return layout().textHeight();
}
int TextBox::numLines() const {
    return static_cast<int>(layout().lines().size());
}

text::LineMetrics TextBox::lineMetrics(int index) const {
    const auto& lines = layout().lines();
    if (index < 0 || index >= static_cast<int>(lines.size()))
        return {};
    // A copy, so adding the gutter leaves the cached layout as it was.
    text::LineMetrics m = lines[index];
    m.x += GUTTER;
    m.y += GUTTER;
    return m;
}

double TextBox::measureText(const std::string& t) const {
    // A separate layout without wrapping, so the field's own layout and box are untouched.
    text::TextLayout probe(text::StyledText::plain(t, defaultStyle_), 0);
    return probe.textWidth();
}

void TextBox::typeText(const std::string& typed) {
    std::string add;
    for (char c : typed)
        if (multiline_ || (c != '\n' && c != '\r'))
            add += c;
    if (maxChars_ > 0) {
        size_t used = text::codePointCount(styled_.text);
        size_t limit = static_cast<size_t>(maxChars_);
        // Counted in code points, not bytes: with a limit of 10 and 8 in use, five typed
        // characters are cut to two. A text already over the limit takes 0 rather than wrapping
        // below zero.
        add = text::codePointPrefix(add, limit > used ? limit - used : 0);
    }
    // Input that was filtered out completely sends no "change".
    if (add.empty())
        return;
    appendText(add);
    dispatchEventWith("change", true);
}

void TextBox::deleteBackward() {
    // With nothing to delete, the count below would drop under zero.
    if (styled_.text.empty())
        return;
    setText(text::codePointPrefix(styled_.text, text::codePointCount(styled_.text) - 1));
    dispatchEventWith("change", true);
}

void TextBox::paintContent(Painter& painter) const {
    cairo_t* cr = painter.cr;
    cairo_save(cr);
    if (background_ || border_) {
        cairo_rectangle(cr, 0, 0, boxW_, boxH_);
        if (background_) {
            // Colours are packed as 0xRRGGBB: 0xFF8000 gives 1, about 0.5 and 0.
            cairo_set_source_rgb(cr, ((backgroundColor_ >> 16) & 0xff) / 255.0,
                                 ((backgroundColor_ >> 8) & 0xff) / 255.0,
                                 (backgroundColor_ & 0xff) / 255.0);
            // The path is preserved so that the border can stroke the same rectangle; it is
            // cleared once both are done.
            cairo_fill_preserve(cr);
        }
        if (border_) {
            cairo_set_source_rgb(cr, ((borderColor_ >> 16) & 0xff) / 255.0,
                                 ((borderColor_ >> 8) & 0xff) / 255.0,
                                 (borderColor_ & 0xff) / 255.0);
            cairo_set_line_width(cr, 1);
            cairo_stroke_preserve(cr);
        }
        cairo_new_path(cr);
    }
    // Text never draws outside its box.
    cairo_rectangle(cr, 0, 0, boxW_, boxH_);
    // Set before the shift by the gutter, so the clip is the whole box; the restore at the end
    // lifts both.
    cairo_clip(cr);
    cairo_translate(cr, GUTTER, GUTTER);
    layout().paint(cr);
    cairo_restore(cr);
}

}  // namespace platform::classic

#pragma once

#include <pango/pangocairo.h>

#include <memory>
#include <vector>

#include "platform/classic/text/LineMetrics.h"
#include "platform/classic/text/StyledText.h"

namespace platform::classic::text {

/// Styled text laid out with Pango, one layout a paragraph, lines placed by our own rule:
/// each line is as high as its ascent and descent plus its paragraph's leading. Private to
/// the classic layer.
class TextLayout {
public:
    /// A wrapped paragraph is laid out in pieces of about this many bytes.
    static constexpr size_t PIECE_BYTES = 512;

    /// Lays out the text's first MAX_LAID_OUT_BYTES; a wrap width above 0 wraps lines at words
    /// (long words at characters).
    TextLayout(const StyledText& text, double wrapWidth);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    double textWidth() const { return textWidth_; }
    double textHeight() const { return textHeight_; }
    /// Lines with x measured from the left of the text area and y from its top.
    const std::vector<LineMetrics>& lines() const { return metrics_; }
    /// Places the lines in a text area of a width (alignment needs it).
    void align(double areaWidth);
    /// Draws the lines with their top-left at the current point's origin.
    void paint(cairo_t* cr) const;

private:
    struct Paragraph {
        PangoLayout* layout;
        TextAlign align;
        double leading;
        size_t offset;
    };
    struct Placed {
        PangoLayoutLine* line;
        TextAlign align;
        double logicalX;
    };

    void layParagraph(const StyledText& text, size_t from, size_t to, double wrapWidth, double& y);
    /// Takes the layout's first `count` lines as lines of the text.
    void addLines(const Paragraph& para, size_t count, double& y);
    PangoLayout* makeLayout(const StyledText& text, size_t from, size_t to, double wrapWidth,
                            TextAlign align);

    PangoContext* context_ = nullptr;
    std::vector<Paragraph> paragraphs_;
    std::vector<Placed> placed_;
    std::vector<LineMetrics> metrics_;
    double textWidth_ = 0;
    double textHeight_ = 0;
};

}  // namespace platform::classic::text

#include "platform/classic/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/classic/text/PangoFonts.h"
#include "platform/classic/text/Utf8.h"

namespace platform::classic::text {

namespace {

void insert(PangoAttrList* list, PangoAttribute* a, size_t start, size_t end) {
    a->start_index = static_cast<guint>(start);
    a->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, a);
}

// Pango keeps sizes as integers of 1/1024 pixel: out-of-range values would overflow.
double safeSize(double size) {
    return size >= 1 ? std::min(size, 4096.0) : 1.0;
}

int pangoUnits(double pixels) {
    return static_cast<int>(std::isfinite(pixels) ? std::clamp(pixels, -1e6, 1e6) * PANGO_SCALE
                                                  : 0);
}

// A measure of a line, within what any real font of the largest size gives; a face with
// broken metrics cannot make a line taller or wider than that.
double measured(double pixels) {
    constexpr double kLongest = 1e5;
    return std::isfinite(pixels) ? std::clamp(pixels, 0.0, kLongest) : 0.0;
}

PangoFontDescription* describe(const TextStyle& style) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, FontLibrary::instance().resolve(style.font).c_str());
    pango_font_description_set_absolute_size(d, safeSize(style.size) * PANGO_SCALE);
    pango_font_description_set_weight(d, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

}  // namespace

TextLayout::TextLayout(const StyledText& text, double wrapWidth) {
    context_ = pango_font_map_create_context(FontLibraryAccess::fontMap(FontLibrary::instance()));
    // Unhinted metrics: a text measures the same at any scale it is later drawn at.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);

    // Without any font Pango measures boxes of its own invention; nothing is laid out.
    if (!FontLibrary::instance().hasUsableFont())
        return;
    size_t length = std::min(text.text.size(), MAX_LAID_OUT_BYTES);
    while (length < text.text.size() && !startsCodePoint(text.text[length]))
        --length;
    double y = 0;
    size_t from = 0;
    while (true) {
        size_t nl = text.text.find('\n', from);
        size_t to = std::min(nl, length);
        layParagraph(text, from, to, wrapWidth, y);
        if (nl >= length)
            break;
        from = nl + 1;
    }
    // The last line's leading is space below the text, not part of it.
    textHeight_ = std::max(0.0, y - (metrics_.empty() ? 0 : metrics_.back().leading));
}

// Pango measures the rest of a paragraph again for every line it breaks inside one word,
// which makes a long word quadratic. A wrapped paragraph is therefore laid out a piece at a
// time: each piece ends at a blank where it can, and the next starts where the previous
// piece's last line began, so that line is broken again with what follows it.
void TextLayout::layParagraph(const StyledText& text, size_t from, size_t to, double wrapWidth,
                              double& y) {
    const TextStyle fallback;
    const TextStyle& style = text.styleAt(from, fallback);
    size_t piece = PIECE_BYTES;
    while (true) {
        size_t end = to;
        if (wrapWidth > 0 && to - from > piece) {
            end = from + piece;
            while (!startsCodePoint(text.text[end]))
                --end;
            // A blank early in the piece would leave too short a piece to break lines in.
            const size_t blank = std::string_view(text.text).substr(from, end - from).rfind(' ');
            if (blank != std::string_view::npos && blank >= (end - from) / 2)
                end = from + blank + 1;
        }
        Paragraph para{makeLayout(text, from, end, wrapWidth, style.align), style.align,
                       style.leading, from};
        GSList* lines = pango_layout_get_lines_readonly(para.layout);
        const size_t count = g_slist_length(lines);
        if (end != to && count < 2) {
            // One line holds the whole piece: a longer piece is needed to find its end.
            g_object_unref(para.layout);
            piece *= 2;
            continue;
        }
        paragraphs_.push_back(para);
        if (end == to) {
            addLines(para, count, y);
            return;
        }
        addLines(para, count - 1, y);
        from += static_cast<PangoLayoutLine*>(g_slist_last(lines)->data)->start_index;
        piece = PIECE_BYTES;
    }
}

void TextLayout::addLines(const Paragraph& para, size_t count, double& y) {
    GSList* l = pango_layout_get_lines_readonly(para.layout);
    for (size_t i = 0; i < count && l; ++i, l = l->next) {
        auto* line = static_cast<PangoLayoutLine*>(l->data);
        PangoRectangle logical{};
        pango_layout_line_get_extents(line, nullptr, &logical);
        LineMetrics m;
        m.ascent = measured(-pango_units_to_double(logical.y));
        m.descent = measured(pango_units_to_double(logical.height + logical.y));
        m.width = measured(pango_units_to_double(logical.width));
        m.leading = para.leading;
        m.height = m.ascent + m.descent + m.leading;
        m.y = y;
        m.offset = para.offset + line->start_index;
        m.length = line->length;
        y += m.height;
        textWidth_ = std::max(textWidth_, m.width);
        metrics_.push_back(m);
        placed_.push_back({line, para.align, pango_units_to_double(logical.x)});
    }
}

TextLayout::~TextLayout() {
    for (auto& p : paragraphs_)
        g_object_unref(p.layout);
    g_object_unref(context_);
}

PangoLayout* TextLayout::makeLayout(const StyledText& text, size_t from, size_t to,
                                    double wrapWidth, TextAlign align) {
    PangoLayout* layout = pango_layout_new(context_);
    const TextStyle fallback;
    const TextStyle& first = text.styleAt(from, fallback);
    PangoFontDescription* base = describe(first);
    pango_layout_set_font_description(layout, base);
    pango_font_description_free(base);
    pango_layout_set_text(layout, text.text.data() + from, static_cast<int>(to - from));
    PangoAttrList* attrs = pango_attr_list_new();
    for (const auto& run : text.runs) {
        size_t s = std::max(run.start, from), e = std::min(run.end, to);
        if (s >= e)
            continue;
        s -= from, e -= from;
        const TextStyle& st = run.style;
        PangoFontDescription* d = describe(st);
        insert(attrs, pango_attr_font_desc_new(d), s, e);
        pango_font_description_free(d);
        insert(attrs,
               pango_attr_foreground_new(((st.color >> 16) & 0xff) * 257,
                                         ((st.color >> 8) & 0xff) * 257, (st.color & 0xff) * 257),
               s, e);
        if (st.underline)
            insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), s, e);
        if (st.letterSpacing != 0)
            insert(attrs, pango_attr_letter_spacing_new(pangoUnits(st.letterSpacing)), s, e);
    }
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
    if (wrapWidth > 0) {
        pango_layout_set_width(layout, pangoUnits(wrapWidth));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_justify(layout, align == TextAlign::Justify);
    }
    return layout;
}

void TextLayout::align(double areaWidth) {
    for (size_t i = 0; i < metrics_.size(); ++i) {
        double free = areaWidth - metrics_[i].width;
        switch (placed_[i].align) {
            case TextAlign::Center:
                metrics_[i].x = free / 2;
                break;
            case TextAlign::Right:
                metrics_[i].x = free;
                break;
            case TextAlign::Left:
            case TextAlign::Justify:
                metrics_[i].x = 0;
                break;
        }
    }
}

void TextLayout::paint(cairo_t* cr) const {
    for (size_t i = 0; i < metrics_.size(); ++i) {
        const LineMetrics& m = metrics_[i];
        cairo_move_to(cr, m.x - placed_[i].logicalX, m.y + m.ascent);
        pango_cairo_show_layout_line(cr, placed_[i].line);
    }
}

}  // namespace platform::classic::text

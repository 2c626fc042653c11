/*
 * Lays text out in a classic text box, paints it into a canvas and draws the resulting texture as
 * one quad. Setters that alter the look end in changed(), which marks layout and picture as stale
 * but does no work itself. layout() is then worked out at the first question about size, and
 * redraw() runs at the next render(). Both use the same box_, so redraw() relies on layout()
 * having left it with the final font size and width.
 */
#include "platform/gpu/text/TextField.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "platform/classic/Canvas.h"
#include "platform/classic/TextBox.h"
#include "platform/gpu/geom/TurnedSpace.h"
#include "platform/gpu/render/Batcher.h"

namespace platform::gpu::text {

namespace {

constexpr double G = classic::TextBox::GUTTER;
// Bounds the shrinking of auto-scale: each step lays the text out again.
constexpr int kMaxShrinkSteps = 100;
// The widest picture a text field draws; beyond it the text is cut.
constexpr double kMaxPictureSide = 4096;

classic::text::TextAlign alignOf(HAlign a) {
    switch (a) {
        case HAlign::Left:
            return classic::text::TextAlign::Left;
        case HAlign::Center:
            return classic::text::TextAlign::Center;
        case HAlign::Right:
            return classic::text::TextAlign::Right;
    }
    return classic::text::TextAlign::Left;
}

// How far an effect paints beyond the shape it is drawn around.
double reachOf(const classic::Effect& e) {
    // The larger side counts, half of it for each quality pass, plus 2 of slack: 4 by 6 at quality
    // 2 reaches 6 * 2 / 2 + 2 = 8.
    auto blur = [](double bx, double by, int quality) {
        return std::max(bx, by) * std::max(1, quality) / 2 + 2;
    };
    if (auto* g = std::get_if<classic::GlowEffect>(&e))
        return g->inner ? 0 : blur(g->blurX, g->blurY, g->quality);
    // The shadow's angle is not looked at; adding the whole distance on every side covers any
    // direction.
    if (auto* s = std::get_if<classic::ShadowEffect>(&e))
        return s->inner ? 0 : std::abs(s->distance) + blur(s->blurX, s->blurY, s->quality);
    if (auto* b = std::get_if<classic::BlurEffect>(&e))
        return blur(b->blurX, b->blurY, b->quality);
    return 0;
}

bool followsWidth(AutoSize a) {
    return a == AutoSize::Horizontal || a == AutoSize::BothDirections;
}
bool followsHeight(AutoSize a) {
    return a == AutoSize::Vertical || a == AutoSize::BothDirections;
}

// NaN and infinities become 0, as do negative sizes, and 5000 becomes 4096. The finite test is
// needed because std::clamp lets NaN through.
double sanitised(double v) {
    return std::isfinite(v) ? std::clamp(v, 0.0, kMaxPictureSide) : 0;
}

}  // namespace

TextField::TextField(double width, double height, std::string text, TextFormat format)
    : text_(std::move(text)),
      format_(std::move(format)),
      width_(sanitised(width)),
      height_(sanitised(height)),
      box_(std::make_unique<classic::TextBox>()) {
    setTouchable(false);
}

TextField::~TextField() {
    releaseTexture();
}

void TextField::setText(std::string text) {
    update(text_, std::move(text));
}

void TextField::setIsHtmlText(bool html) {
    update(html_, html);
}

// Marks the field changed without comparing, so even the same sheet set again causes a new layout
// and picture.
void TextField::setStyleSheet(std::shared_ptr<const classic::text::StyleTable> sheet) {
    styleSheet_ = std::move(sheet);
    changed();
}

void TextField::setFormat(TextFormat format) {
    update(format_, std::move(format));
}

void TextField::setWordWrap(bool wrap) {
    update(wordWrap_, wrap);
}

void TextField::setAutoSize(AutoSize mode) {
    update(autoSize_, mode);
}

void TextField::setAutoScale(bool on) {
    update(autoScale_, on);
}

void TextField::setEffects(std::vector<classic::Effect> effects) {
    effects_ = std::move(effects);
    changed();
}

void TextField::setSize(double width, double height) {
    // Cleaned before comparing, so asking for 5000 when the field is already 4096 wide counts as
    // no change.
    width = sanitised(width);
    height = sanitised(height);
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    changed();
}

void TextField::changed() {
    // Two flags are needed: a question about the box makes the layout valid again while the
    // picture is still the old one.
    layoutValid_ = false;
    needsRedraw_ = true;
    markDirty(Vertices);
}

void TextField::configure(classic::TextBox& box, double fontSize, double wrapWidth) const {
    classic::text::TextStyle style;
    style.font = format_.font;
    style.size = fontSize;
    style.color = format_.color;
    style.bold = format_.bold;
    style.italic = format_.italic;
    style.align = alignOf(format_.hAlign);
    style.leading = format_.leading;
    // The classic box's own auto-size stays off, as layout() works out the sides that follow the
    // text.
    box.setAutoSize(classic::AutoSize::None);
    box.setMultiline(true);
    box.setWordWrap(wrapWidth > 0);
    // The height is provisional; layout() sets the final one once the text has been measured.
    box.setSize(wrapWidth > 0 ? wrapWidth : width_, 1);
    box.setStyleTable(styleSheet_);
    box.setDefaultStyle(style);
    if (html_)
        box.setHtmlText(text_);
    else
        box.setText(text_);
}

// Expects the box configured at the format's size and leaves it configured at the size returned,
// which layout() and redraw() build on.
double TextField::fittingFontSize(classic::TextBox& box) const {
    double availW = width_ - 2 * G, availH = height_ - 2 * G, wrap = box.wordWrap() ? width_ : 0;
    auto fits = [&] { return box.textWidth() <= availW && box.textHeight() <= availH; };
    double size = format_.size;
    if (!fits() && box.textWidth() > 0 && box.textHeight() > 0) {
        // A far-off fit jumps close first, so that a huge size does not take many steps.
        double ratio = std::min(availW / box.textWidth(), availH / box.textHeight());
        // With room for 100 by 20 and a text of 400 by 100 at size 200, the ratio is min(0.25,
        // 0.2) = 0.2 and the size jumps to 40. A box smaller than its gutters gives a ratio of
        // zero or less, which the lower bound of 1 catches.
        if (ratio < 0.5) {
            size = std::max(1.0, std::floor(size * ratio));
            configure(box, size, wrap);
        }
    }
    // Goes down a point at a time and ends at size 1 or after kMaxShrinkSteps steps, whether or
    // not the text fits by then.
    for (int step = 0; step < kMaxShrinkSteps && size > 1 && !fits(); ++step) {
        size = std::max(1.0, size - 1);
        configure(box, size, wrap);
    }
    return size;
}

const TextField::Layout& TextField::layout() const {
    if (layoutValid_)
        return layout_;
    classic::TextBox& box = *box_;
    // A box that follows its text's width has no fixed width to wrap at, so word wrap is ignored
    // there.
    double wrap = wordWrap_ && !followsWidth(autoSize_) ? width_ : 0;
    Layout l;
    l.fontSize = format_.size;
    configure(box, l.fontSize, wrap);
    if (autoScale_ && autoSize_ == AutoSize::None)
        l.fontSize = fittingFontSize(box);
    l.width = followsWidth(autoSize_) ? sanitised(box.textWidth() + 2 * G) : width_;
    l.height = followsHeight(autoSize_) ? sanitised(box.textHeight() + 2 * G) : height_;
    // With gutters of 2, a box 60 high and a text 36 high leave 60 - 4 - 36 = 20, so centred text
    // moves down 10 and bottom text 20. A text taller than the box makes this negative and moves
    // up instead.
    double free = l.height - 2 * G - box.textHeight();
    l.offsetY = format_.vAlign == VAlign::Top      ? 0
                : format_.vAlign == VAlign::Center ? free / 2
                                                   : free;
    // Alignment works within the final width; the height takes the whole text.
    box.setSize(l.width, box.textHeight() + 2 * G);
    layout_ = l;
    layoutValid_ = true;
    return layout_;
}

Rectangle TextField::box() const {
    const Layout& l = layout();
    return {0, 0, l.width, l.height};
}

Rectangle TextField::textBounds() const {
    const Layout& l = layout();
    // Starting left at the far edge and right at 0 means that no lines, or only lines without
    // width, end in the empty rectangle below.
    double left = l.width, right = 0, top = 0, bottom = 0;
    for (int i = 0; i < box_->numLines(); ++i) {
        classic::text::LineMetrics m = box_->lineMetrics(i);
        left = std::min(left, m.x);
        right = std::max(right, m.x + m.width);
        bottom = std::max(bottom, m.y + m.height);
        top = i == 0 ? m.y : top;
    }
    if (right <= left)
        return {G, G + l.offsetY, 0, 0};
    // The classic box knows nothing of offsetY, which redraw() applies when painting, so it is
    // added here too.
    return {left, top + l.offsetY, right - left, bottom - top};
}

double TextField::drawnFontSize() const {
    return layout().fontSize;
}

double TextField::effectReach() const {
    double reach = 0;
    for (const auto& e : effects_)
        reach = std::max(reach, reachOf(e));
    // The farthest single effect counts, not their sum, and rounding up keeps the margin to whole
    // pixels.
    return std::ceil(reach);
}

void TextField::redraw() {
    releaseTexture();
    // Cleared before the early return, so that an empty field is not tried again at every render.
    needsRedraw_ = false;
    const Layout& l = layout();
    reach_ = effectReach();
    // The reach is added on both sides: a box 100.5 wide with a reach of 8 needs 116.5, so 117
    // pixels.
    int w = static_cast<int>(std::ceil(l.width + 2 * reach_));
    int h = static_cast<int>(std::ceil(l.height + 2 * reach_));
    if (l.width <= 0 || l.height <= 0 || text_.empty())
        return;
    box_->setEffects(effects_);
    classic::Canvas canvas(w, h, true, 0);
    canvas.draw(*box_, classic::Matrix::translation(reach_, reach_ + l.offsetY), true);
    texture_ = Texture::fromPixelBuffer(canvas.pixels());
}

void TextField::releaseTexture() {
    // Disposed and not merely dropped, because texture() hands out shared pointers that could keep
    // the old picture alive.
    if (texture_)
        texture_->dispose();
    texture_.reset();
}

Rectangle TextField::getBounds(const DisplayObject* targetSpace) const {
    // These are the bounds of the box; what effects paint beyond it is not counted.
    return turned_space::bounds(*this, box(), targetSpace);
}

void TextField::render(Batcher& painter) {
    if (needsRedraw_)
        redraw();
    if (!texture_)
        return;
    // The quad is the picture moved back by the reach: 116 wide with a reach of 8, it spans -8 to
    // 108, which puts the box's left edge at 0.
    double w = texture_->width() - reach_, h = texture_->height() - reach_;
    QuadVertices q;
    q.position = {Point{-reach_, -reach_}, {w, -reach_}, {-reach_, h}, {w, h}};
    // The quad is batched by the texture's source, so its corners are mapped from the texture's
    // own 0..1 range to the source's coordinates.
    const Matrix& m = texture_->uvToSource();
    q.uv = {m.transform({0, 0}), m.transform({1, 0}), m.transform({0, 1}), m.transform({1, 1})};
    painter.batchQuad(q, texture_->source().get(), Smoothing::Bilinear);
}

void TextField::dispose() {
    releaseTexture();
    // With the flag down and no texture, a later render() draws nothing until a setter marks the
    // field changed.
    needsRedraw_ = false;
    DisplayObject::dispose();
}

}  // namespace platform::gpu::text

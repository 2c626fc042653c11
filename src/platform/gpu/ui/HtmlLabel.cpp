/*
 * Builds a text field that reads its text as markup; the shared defaults are read at construction,
 * so replacing them later does not restyle existing labels.
 */
#include "platform/gpu/ui/HtmlLabel.h"

namespace platform::gpu::ui {

HtmlLabel::HtmlLabel(std::string html, std::shared_ptr<const classic::text::StyleTable> styleSheet,
                     std::optional<text::TextFormat> format)
    : TextField(0, 0, std::move(html),
                format.value_or(defaultFormat.value_or(text::TextFormat{}))) {
    setIsHtmlText(true);
    setStyleSheet(styleSheet ? std::move(styleSheet) : defaultStyleSheet);
    setAutoSize(text::AutoSize::BothDirections);
}

}  // namespace platform::gpu::ui

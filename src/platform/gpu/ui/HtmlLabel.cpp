#include "platform/gpu/ui/HtmlLabel.h"

namespace platform::gpu::ui {

HtmlLabel::HtmlLabel(std::string html, std::shared_ptr<const classic::text::StyleTable> styleSheet,
                     text::TextFormat format)
    : TextField(0, 0, std::move(html), std::move(format)) {
    setIsHtmlText(true);
    setStyleSheet(std::move(styleSheet));
    setAutoSize(text::AutoSize::BothDirections);
}

}  // namespace platform::gpu::ui

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/gpu/text/TextField.h"

namespace platform::gpu::ui {

/// The label of the UI controls: marked-up text styled by a style sheet over a default
/// format, its box following the text in both directions.
class HtmlLabel : public text::TextField {
public:
    /// What a label takes when it is given no style sheet or no format: one look for every
    /// control of the application, set once before the controls are made.
    static inline std::shared_ptr<const classic::text::StyleTable> defaultStyleSheet;
    static inline std::optional<text::TextFormat> defaultFormat;

    explicit HtmlLabel(std::string html = {},
                       std::shared_ptr<const classic::text::StyleTable> styleSheet = {},
                       std::optional<text::TextFormat> format = {});

    std::string className() const override { return "platform.gpu.ui.HtmlLabel"; }
};

}  // namespace platform::gpu::ui

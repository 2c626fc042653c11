#pragma once

#include <memory>
#include <string>

#include "platform/gpu/text/TextField.h"

namespace platform::gpu::ui {

/// The label of the UI controls: marked-up text styled by a style sheet over a default
/// format, its box following the text in both directions.
class HtmlLabel : public text::TextField {
public:
    explicit HtmlLabel(std::string html = {},
                       std::shared_ptr<const classic::text::StyleTable> styleSheet = {},
                       text::TextFormat format = {});

    std::string className() const override { return "platform.gpu.ui.HtmlLabel"; }
};

}  // namespace platform::gpu::ui

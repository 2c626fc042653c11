#pragma once

namespace platform::webview {

/// The rectangle of the screen a web view covers, in stage coordinates.
struct ViewPort {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const ViewPort&) const = default;
};

}  // namespace platform::webview

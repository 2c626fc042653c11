#pragma once

#include <memory>
#include <vector>

#include "host/qmgamewrapper/console/SimpleButton.h"
#include "platform/classic/Group.h"
#include "platform/classic/Matrix.h"

namespace qmgamewrapper::console {

/// A left-to-right row of console buttons. The row neither wraps nor clips: buttons past
/// the rectangle's right edge are placed there all the same.
class ButtonLayout {
public:
    ButtonLayout(platform::classic::Rect rect, double padding);

    /// Appends a button; the number of buttons now in the row.
    size_t addButton(std::shared_ptr<SimpleButton> button);
    /// Adds every button to the parent, in order.
    void attach(const std::shared_ptr<platform::classic::Group>& parent);
    void layout();

    const std::vector<std::shared_ptr<SimpleButton>>& buttons() const { return buttons_; }

private:
    platform::classic::Rect rect_;
    double padding_;
    std::vector<std::shared_ptr<SimpleButton>> buttons_;
    std::weak_ptr<platform::classic::Group> parent_;
};

}  // namespace qmgamewrapper::console

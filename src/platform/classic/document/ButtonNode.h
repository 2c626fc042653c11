#pragma once

#include <memory>

#include "platform/classic/Group.h"

namespace platform::classic::document {

/// A button of three looks: up, over (the mouse above it) and down (pressed). It takes the
/// mouse as one object, shows the hand cursor and is hit where its current look is drawn.
class ButtonNode : public Group {
public:
    /// A look left out is the up look.
    ButtonNode(std::shared_ptr<Node> up, std::shared_ptr<Node> over, std::shared_ptr<Node> down);
    std::string className() const override { return "platform::classic::document::ButtonNode"; }

    enum class Look { Up, Over, Down };
    Look look() const { return look_; }

private:
    void show(Look look);

    std::shared_ptr<Node> looks_[3];
    Look look_ = Look::Up;
};

}  // namespace platform::classic::document

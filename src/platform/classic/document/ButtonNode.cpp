/*
 * Switches between up to three child nodes as the mouse events arrive, keeping only the node of
 * the current look visible.
 */
#include "platform/classic/document/ButtonNode.h"

#include "platform/classic/MouseEvents.h"

namespace platform::classic::document {

ButtonNode::ButtonNode(std::shared_ptr<Node> up, std::shared_ptr<Node> over,
                       std::shared_ptr<Node> down)
    : looks_{up, over ? over : up, down ? down : up} {
    // One node may fill several slots, so the parent check keeps it from being added twice.
    for (auto& l : looks_)
        if (l && l->parent() != this)
            addChild(l);
    setMouseChildren(false);
    setButtonMode(true);
    show(Look::Up);
    // The listeners live in this object's own table, so they end with it.
    addEventListener(mouse_events::MOUSE_OVER, [this](events::Event&) { show(Look::Over); });
    addEventListener(mouse_events::MOUSE_OUT, [this](events::Event&) { show(Look::Up); });
    addEventListener(mouse_events::MOUSE_DOWN, [this](events::Event&) { show(Look::Down); });
    // A release goes back to Over, not Up, as the mouse is still above the button.
    addEventListener(mouse_events::MOUSE_UP, [this](events::Event&) { show(Look::Over); });
}

void ButtonNode::show(Look look) {
    look_ = look;
    Node* current = looks_[int(look)].get();
    // Nodes are compared, not slots, so a node shared by several looks stays visible in each of
    // them.
    for (auto& l : looks_)
        if (l)
            l->setVisible(l.get() == current);
}

}  // namespace platform::classic::document

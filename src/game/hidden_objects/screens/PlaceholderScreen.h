#pragma once

#include <memory>
#include <string>

#include <functional>
#include <vector>

#include "game/hidden_objects/screens/MenuScreen.h"
#include "platform/events/ListenerHandle.h"
#include "platform/gesture/TapRecogniser.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/runtime/RunLoop.h"

namespace hidden_objects::screens {

/// A screen that stands in until its real one is built: it keeps the screen's constructor and
/// events and shows only a label with its name. Its label is made when it reaches the stage
/// and freed when it leaves. Base is the real screen's base: the menu screen base for pages,
/// a plain sprite for panels.
template <class Base>
class StandIn : public Base {
public:
    /// labelTop: where the label's centre sits, as a share of the stage height. An empty label
    /// shows nothing but the choices.
    explicit StandIn(std::string label, double labelTop = 0.5);
    ~StandIn() override;

protected:
    /// Runs when the screen reaches the stage, before the label is made.
    virtual void onAdded() {}
    /// Runs when the screen leaves the stage, before the label is freed.
    virtual void onRemoved() {}
    /// Sends a bubbling navigation event towards the router.
    void send(const std::string& type, platform::value::Value data = {});
    /// Adds a tappable entry under the label, named so that scenarios can tap it, that
    /// runs the action; entries stand in a column in the order they were added.
    void addChoice(std::string name, std::string text, std::function<void()> action);

private:
    void showLabel();
    void clearLabel();
    void showChoices(double top, double wid);

    struct Choice {
        std::string name;
        std::string text;
        std::function<void()> action;
    };
    struct ShownChoice {
        std::shared_ptr<platform::gpu::Image> image;
        std::shared_ptr<platform::gesture::TapRecogniser> tap;
    };

    std::string label_;
    double labelTop_;
    std::shared_ptr<platform::gpu::Image> image_;
    std::vector<Choice> choices_;
    std::vector<ShownChoice> shown_;
    platform::runtime::LoopHandle pendingChoice_;
    platform::events::ScopedListeners listeners_;
};

extern template class StandIn<MenuScreen>;
extern template class StandIn<platform::gpu::Sprite>;

/// A stand-in for a full-screen menu page.
using PlaceholderScreen = StandIn<MenuScreen>;

}  // namespace hidden_objects::screens

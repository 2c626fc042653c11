#pragma once

#include <memory>
#include <string>

#include "platform/events/ListenerHandle.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Sprite.h"

namespace hidden_objects::screens {

/// A screen that stands in until its real one is built: it keeps the screen's constructor and
/// events and shows only a label with its name. Its label is made when it reaches the stage
/// and freed when it leaves.
class PlaceholderScreen : public platform::gpu::Sprite {
public:
    /// labelTop: where the label's centre sits, as a share of the stage height.
    explicit PlaceholderScreen(std::string label, double labelTop = 0.5);
    ~PlaceholderScreen() override;

protected:
    /// Runs when the screen reaches the stage, before the label is made.
    virtual void onAdded() {}
    /// Runs when the screen leaves the stage, before the label is freed.
    virtual void onRemoved() {}
    /// Sends a bubbling navigation event towards the router.
    void send(const std::string& type, platform::value::Value data = {});

private:
    void showLabel();
    void clearLabel();

    std::string label_;
    double labelTop_;
    std::shared_ptr<platform::gpu::Image> image_;
    platform::events::ScopedListeners listeners_;
};

}  // namespace hidden_objects::screens

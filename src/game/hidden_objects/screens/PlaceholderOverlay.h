#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/hidden_objects/screens/PlaceholderScreen.h"

namespace hidden_objects::screens {

/// A placeholder built on the overlay base: when made it puts its close handler in the
/// router's back-handler slot, and gives the slot back when it leaves the stage.
class PlaceholderOverlay : public StandIn<platform::gpu::Sprite> {
public:
    explicit PlaceholderOverlay(std::string label);

    /// The back key's action while this overlay holds the slot; the base's does nothing.
    virtual void close() {}

protected:
    void onRemoved() override;

private:
    // Lets the handler in the slot know the overlay is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::function<void()> previousBackHandler_;
};

}  // namespace hidden_objects::screens

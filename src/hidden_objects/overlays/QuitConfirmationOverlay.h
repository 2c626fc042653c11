#pragma once

#include <functional>

#include "hidden_objects/screens/PlaceholderOverlay.h"

namespace hidden_objects::overlays {

/// The quit confirmation dialog (stand-in, on the overlay base).
class QuitConfirmationOverlay : public hidden_objects::screens::PlaceholderOverlay {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.overlays.QuitConfirmationOverlay";

    std::string className() const override { return CLASS_NAME; }

    using QuitAction = std::function<void()>;
    explicit QuitConfirmationOverlay(QuitAction onQuit);
    /// The quit choice.
    void quit();
    /// The stay choice, also the back key's: the dialog leaves.
    void close() override;

private:
    QuitAction onQuit_;
};

}  // namespace hidden_objects::overlays

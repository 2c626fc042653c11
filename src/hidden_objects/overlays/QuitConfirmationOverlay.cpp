#include "hidden_objects/overlays/QuitConfirmationOverlay.h"

#include "hidden_objects/Root.h"

namespace hidden_objects::overlays {

QuitConfirmationOverlay::QuitConfirmationOverlay(QuitAction onQuit)
    : PlaceholderOverlay("QuitConfirmationOverlay"), onQuit_(std::move(onQuit)) {}

void QuitConfirmationOverlay::quit() {
    if (onQuit_)
        onQuit_();
}

void QuitConfirmationOverlay::close() {
    // Keeps the dialog alive until its own call returns.
    auto self = shared_from_this();
    removeFromParent(true);
}

}  // namespace hidden_objects::overlays

#pragma once

#include <functional>

#include "game/hidden_objects/overlays/Overlay.h"

namespace hidden_objects::overlays {

/// Asks the player whether to leave the game. "Quit" and "Cancel" both play the entrance
/// backwards; the last press decides, and the quit action runs only once the panel has gone.
/// The back key does nothing while it is shown.
class QuitConfirmationOverlay : public Overlay {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.overlays.QuitConfirmationOverlay";
    static constexpr const char* QUESTION = "Are you sure you want to\nquit the game?";

    using QuitAction = std::function<void()>;
    explicit QuitConfirmationOverlay(QuitAction onQuit);
    std::string className() const override { return CLASS_NAME; }

protected:
    void createContent() override;
    void onReverseAnimComplete() override;

private:
    void choose(bool quit);

    QuitAction onQuit;
    bool quiting = true;
};

}  // namespace hidden_objects::overlays

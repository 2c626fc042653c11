#include "hidden_objects/minigames/MiniGameWrapper.h"

#include "hidden_objects/Root.h"

namespace hidden_objects::minigames {

MiniGameWrapper::MiniGameWrapper() : PlaceholderOverlay("MiniGameWrapper") {}

void MiniGameWrapper::close() {
    if (!Root::inst)
        return;
    Root::inst->onBackButtonPressed = nullptr;
    Root::inst->loadPageByID("minigames");
}

}  // namespace hidden_objects::minigames

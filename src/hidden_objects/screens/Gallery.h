#pragma once

#include "hidden_objects/screens/PlaceholderScreen.h"

namespace hidden_objects::screens {

/// The flat gallery (stand-in); no page id opens it.
class Gallery : public hidden_objects::screens::PlaceholderScreen {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.Gallery";

    Gallery();
    std::string className() const override { return CLASS_NAME; }

    void back();

protected:
    void onAdded() override;
};

}  // namespace hidden_objects::screens

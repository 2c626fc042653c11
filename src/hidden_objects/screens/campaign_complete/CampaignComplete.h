#pragma once

#include "hidden_objects/screens/PlaceholderScreen.h"

namespace hidden_objects::screens::campaign_complete {

/// The campaign finale (stand-in).
class CampaignComplete : public hidden_objects::screens::PlaceholderScreen {
public:
    static constexpr const char* CLASS_NAME =
        "hidden_objects.screens.campaign_complete.CampaignComplete";

    CampaignComplete();
    std::string className() const override { return CLASS_NAME; }

    /// The end of the finale: the main menu.
    void end();
};

}  // namespace hidden_objects::screens::campaign_complete

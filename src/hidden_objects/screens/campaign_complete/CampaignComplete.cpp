/*
 * Closes the finale by removing the screen and then loading the main menu.
 */
#include "hidden_objects/screens/campaign_complete/CampaignComplete.h"

#include "hidden_objects/Root.h"

namespace hidden_objects::screens::campaign_complete {

CampaignComplete::CampaignComplete() : PlaceholderScreen("CampaignComplete") {}

void CampaignComplete::end() {
    auto* root = Root::inst;
    // Keeps the screen alive until the method returns, as the parent may hold the last reference.
    auto self = shared_from_this();
    removeFromParent(true);
    if (root)
        root->loadPageByID("mainMenu");
}

}  // namespace hidden_objects::screens::campaign_complete

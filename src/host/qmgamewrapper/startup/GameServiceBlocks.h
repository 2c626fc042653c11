#pragma once

#include <functional>

namespace qmgamewrapper::startup {

/// Stops (false) or starts (true) the rewards provider's award timer.
using AwardTimer = std::function<void(bool on)>;

/// Each provider registers itself with the game-services composite when it is made. Each
/// throws when its provider cannot be made; the start-up guards every one.
AwardTimer createLootsieService();
void createSessionMService();
void createGooglePlayGameService();
void createAmazonGameCircleService();

}  // namespace qmgamewrapper::startup

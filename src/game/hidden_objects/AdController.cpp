/*
 * Paces adverts by counting occasions against the limits in Config, then asks the host for one
 * when it is due. Nothing is counted outside the wrapper.
 */
#include "game/hidden_objects/AdController.h"

#include "game/dazavirov/DAZaviROV.h"
#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/utils/DebugOutput.h"

namespace hidden_objects {

// Zero switches the occasion off and also keeps the modulo from dividing by zero; the count then
// stands still. With x = 3 the calls are due at counts 3, 6 and 9.
bool AdController::everyX(int32_t& times, int32_t x) {
    if (x == 0)
        return false;
    ++times;
    return times % x == 0;
}

bool AdController::show(int32_t a_type, const std::string& a_extraData) {
    if (Engine::inst == nullptr || !Engine::inst->gameInsideQMWrapper)
        return false;
    const Config& config = Config::getInstance();
    bool due = false;
    std::string tag;
    switch (a_type) {
        case AD_MENU:
            // Counted even when no advert is due, so the first-run setting applies to the first
            // menu only.
            ++_menuShownTimes;
            tag = "menuInit-" + std::to_string(_menuShownTimes);
            due =
                _menuShownTimes == 1 ? config.ad_showMenuFirstRun : config.ad_showMenuAfterFirstRun;
            break;
        case AD_AFTER_LEVEL:
            due = everyX(_levelTimes, config.ad_showAfterEachXLevels);
            tag = "levelEnd";
            break;
        case AD_AFTER_MATCH3:
            due = everyX(_match3Times, config.ad_showAfterEachXMatch3);
            tag = "match3RoundEnd";
            break;
        case AD_AFTER_PAIRS:
            due = everyX(_pairsTimes, config.ad_showAfterEachXPairs);
            tag = "pairsRoundEnd";
            break;
        default:
            return false;
    }
    if (due) {
        dazavirov::DAZaviROV::show3rdPartyAd();
        // A second menu with extra data "x" logs "3rdPartyAdmenuInit-2-x".
        utils::log("3rdPartyAd" + tag + (a_extraData.empty() ? "" : "-" + a_extraData));
    }
    return due;
}

void AdController::resetCounters() {
    _menuShownTimes = _levelTimes = _match3Times = _pairsTimes = 0;
}

}  // namespace hidden_objects

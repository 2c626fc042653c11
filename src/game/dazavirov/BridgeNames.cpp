/*
 * Translates the type of a host message into the type of the event the game hears. It is a pure
 * lookup in a constant table, with no state and no order of calls to respect.
 */
#include "game/dazavirov/BridgeNames.h"

#include <array>
#include <utility>

#include "game/dazavirov/events/QMGameEvent.h"

namespace dazavirov {

std::optional<std::string> BridgeNames::gameEventFor(const std::string& messageType) {
    using events::QMGameEvent;
    // Every message keeps its type as the event type, except the platform notice.
    static constexpr std::array<std::pair<const char*, const char*>, 11> kTable{{
        {SET_PLATFORM, QMGameEvent::SETTING_PLATFORM},
        {QMGameEvent::GAME_PAUSING, QMGameEvent::GAME_PAUSING},
        {QMGameEvent::GAME_RESUMED, QMGameEvent::GAME_RESUMED},
        {QMGameEvent::USER_PRESSED_BACK_BUTTON, QMGameEvent::USER_PRESSED_BACK_BUTTON},
        {QMGameEvent::MORE_GAMES_SHOWING, QMGameEvent::MORE_GAMES_SHOWING},
        {QMGameEvent::MORE_GAMES_DISMISSED, QMGameEvent::MORE_GAMES_DISMISSED},
        {QMGameEvent::GAME_QUITTING, QMGameEvent::GAME_QUITTING},
        {QMGameEvent::REWARD_VIDEO_COMPLETE, QMGameEvent::REWARD_VIDEO_COMPLETE},
        {QMGameEvent::REWARD_VIDEO_FAIL, QMGameEvent::REWARD_VIDEO_FAIL},
        {QMGameEvent::REWARD_VIDEO_DISMISSED, QMGameEvent::REWARD_VIDEO_DISMISSED},
        {QMGameEvent::PROFILE_CHANGED, QMGameEvent::PROFILE_CHANGED},
    }};
    // The comparison is by content, exact and case-sensitive. For example, "qmSetPlatform" matches
    // the first row and yields SETTING_PLATFORM, while the other rows return the text they
    // matched.
    for (const auto& [message, event] : kTable)
        if (messageType == message)
            return std::string(event);
    // DAZaviROV::onContainerMessage() drops a message that gets no event here.
    return std::nullopt;
}

}  // namespace dazavirov

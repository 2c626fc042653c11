#pragma once

#include <cstdint>
#include <string>

namespace hidden_objects {

/// Decides when the game asks the host for an interstitial advert: one pacing rule per
/// occasion, with counters that last for the process. Alone, nothing is ever asked.
class AdController {
public:
    static constexpr int32_t AD_MENU = 1;
    static constexpr int32_t AD_AFTER_LEVEL = 2;
    static constexpr int32_t AD_AFTER_MATCH3 = 3;
    static constexpr int32_t AD_AFTER_PAIRS = 4;

    /// Counts the occasion and, when an advert is due, asks the host and logs the request.
    /// Yields whether it was due.
    static bool show(int32_t a_type, const std::string& a_extraData = "");
    /// Zeroes the counters, as a new process starts them (tests).
    static void resetCounters();

private:
    /// Counts an every-X occasion; yields whether the count is a whole multiple of X.
    static bool everyX(int32_t& times, int32_t x);

    static inline int32_t _menuShownTimes = 0;
    static inline int32_t _levelTimes = 0;
    static inline int32_t _match3Times = 0;
    static inline int32_t _pairsTimes = 0;
};

}  // namespace hidden_objects

#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qmgamewrapper::gamehost {

/// Where the game goes on the stage.
struct Placement {
    /// Outside the design windows the stage is stretched to the window instead.
    bool exactFit = false;
    double x = 0;
    double y = 0;
};

/// The game host's rules that read build settings and sizes.
struct HostRules {
    /// The splash background of setting `bgc`: leading decimal digits, or hexadecimal after
    /// "0x", as an unsigned 32-bit number whose low 24 bits are RGB; 0 (black) otherwise.
    static uint32_t splashColour(const std::optional<std::string>& bgc);

    /// Whether a stage of W by H is one of the two design windows (1024 by 580 to 600, or 600
    /// by 1004 to 1024).
    static bool inDesignWindow(double w, double h);
    /// The game's place on a stage of W by H, first measured at W0 by H0; nothing when
    /// setting `stg` leaves the game where it is.
    static std::optional<Placement> place(double w, double h, double w0, double h0,
                                          const std::optional<std::string>& stg,
                                          const std::optional<std::string>& aln);
};

}  // namespace qmgamewrapper::gamehost

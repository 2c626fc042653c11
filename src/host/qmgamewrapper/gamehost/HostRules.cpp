/*
 * Works out the splash colour and the game's place from the arguments alone, keeping no state.
 * place() uses inDesignWindow() to choose between positioning the game and stretching the stage.
 */
#include "host/qmgamewrapper/gamehost/HostRules.h"

#include <cctype>

namespace qmgamewrapper::gamehost {

uint32_t HostRules::splashColour(const std::optional<std::string>& bgc) {
    if (!bgc)
        return 0;
    const std::string& text = *bgc;
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative || (i < text.size() && text[i] == '+'))
        ++i;
    // i is at most text.size() here, which compare accepts; too short a rest simply does not
    // match.
    const bool hex = text.compare(i, 2, "0x") == 0 || text.compare(i, 2, "0X") == 0;
    if (hex)
        i += 2;
    // Wraps as the runtime's unsigned 32-bit arithmetic does.
    uint32_t value = 0;
    for (; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (hex && std::isxdigit(c))
            value = value * 16 + uint32_t(std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10);
        else if (!hex && std::isdigit(c))
            value = value * 10 + uint32_t(c - '0');
        else
            break;
    }
    // The sign is applied in 32 bits before the mask, so "-1" gives 0xFFFFFF and "0x1FF0000" gives
    // 0xFF0000. Text without leading digits leaves 0.
    return (negative ? 0u - value : value) & 0xFFFFFF;
}

bool HostRules::inDesignWindow(double w, double h) {
    return (w == 1024 && h >= 580 && h <= 600) || (w == 600 && h >= 1004 && h <= 1024);
}

std::optional<Placement> HostRules::place(double w, double h, double w0, double h0,
                                          const std::optional<std::string>& stg,
                                          const std::optional<std::string>& aln) {
    // An unset stg equals neither name, so the game is placed.
    if (stg == "noScaleBottomAlign" || stg == "noScaleForced")
        return std::nullopt;
    if (!inDesignWindow(w, h))
        return Placement{true, 0, 0};
    // A stage of 1024 by 600 first measured at 1024 by 580 gives y = 10, or the full 20 when aln
    // is "top".
    return Placement{false, (w - w0) / 2, aln == "top" ? h - h0 : (h - h0) / 2};
}

}  // namespace qmgamewrapper::gamehost

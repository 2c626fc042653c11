#pragma once

#include <memory>
#include <string>

#include "platform/classic/Canvas.h"

namespace hidden_objects::ui::slots {

/// The pictures built into the game for the pay table: the four reel symbols and a coin,
/// each drawn once on first use with a transparent surround.
class SlotsGFX {
public:
    /// The picture of "first", "second", "third" or "fourth"; any other name gives the coin.
    static std::shared_ptr<const platform::classic::Canvas> symbol(const std::string& name);
    static std::shared_ptr<const platform::classic::Canvas> token();
};

}  // namespace hidden_objects::ui::slots

#pragma once

#include <cstdint>
#include <string>

#include "platform/value/Value.h"

namespace dazavirov {

/// The host's game-data service; every operation is one direct call of the host facade.
class GamedataAPI {
public:
    void subscribe(const std::string& email, const std::string& name = "",
                   const ::platform::value::Function& success = {},
                   const ::platform::value::Function& failure = {}) const;
    void logStat(int32_t statId, const std::string& data = "",
                 const ::platform::value::Function& success = {},
                 const ::platform::value::Function& failure = {}) const;

private:
    friend class DAZaviROV;
    GamedataAPI() = default;
};

}  // namespace dazavirov

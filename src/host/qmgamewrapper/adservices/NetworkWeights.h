#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/value/Value.h"

namespace qmgamewrapper::adservices {

/// The network weights the game-data server gives once per run, and the weighted draw of a
/// network name from them. A draw list holds each name as many times as its weight, so one
/// uniform pick over the list is a weighted choice; the entry "default" stands for the
/// default list (in the package list) or for the default adapter (in the default list).
class NetworkWeights {
public:
    static constexpr const char* DEFAULT_ENTRY = "default";
    static constexpr const char* START_MODE = "admob";
    static constexpr double MAX_WEIGHT = 100;

    /// Whether an adapter of that name is registered now.
    using IsRegistered = std::function<bool(const std::string& name)>;

    /// Reads the server's reply. Reading stops at the first member of the wrong type: what was
    /// set before stays and the weights stay not ready. Returns whether the reply was read to
    /// its end.
    bool read(const platform::value::Value& reply, const IsRegistered& isRegistered);
    /// The draw list of an array of weight objects; throws std::invalid_argument for a member
    /// of the wrong type.
    static std::vector<std::string> buildList(const platform::value::Value& weights,
                                              const IsRegistered& isRegistered);
    /// A name drawn by weight: the mode until the weights are ready or when no list is in
    /// use; none from an empty default list.
    std::optional<std::string> draw() const;

    /// The mode: a network name, "all", or none when the reply lacked it.
    std::optional<std::string> networkMode = START_MODE;
    bool weightsReady = false;
    bool usePackageWeights = false;
    std::vector<std::string> privateWeights{START_MODE};
    bool useDefaultWeights = false;
    std::vector<std::string> defaultWeights{START_MODE};
};

}  // namespace qmgamewrapper::adservices

#pragma once

#include <memory>
#include <vector>

namespace qmgamewrapper::startup {

/// The start-up's block for one ad network: made when the build settings hold its key.
struct AdNetworkBlock {
    const char* key;
    /// The block's debug line when the network cannot be set up.
    const char* failureLine;
    /// Makes the network's adapter, which registers itself with the manager or managers it
    /// serves; the start-up keeps what it returns for the run, as no manager may hold it.
    std::shared_ptr<void> (*create)();
};

/// Every ad network in the order the start-up sets them up, which is also the order in which
/// their adapters register with the managers.
const std::vector<AdNetworkBlock>& adNetworkBlocks();

}  // namespace qmgamewrapper::startup

#pragma once

#include "platform/module/ModuleExports.h"

namespace dazavirov {

/// Exports the bridge class to the host: the fields the host writes and reads, and the entry
/// points it calls, under the names the host looks for.
struct BridgeExports {
    static constexpr const char* kQualifiedName = "dazavirov.DAZaviROV";

    static void addTo(::platform::module::ModuleExports& exports);
};

}  // namespace dazavirov

#pragma once

#include <string>

namespace qmgamewrapper::contexts {

/// The root address of one of the maker's web sites, from the build setting that names it.
struct SiteAddress {
    /// The setting's address ending in "/"; empty when the build names none or names one
    /// that may not be fetched (anything but https), with a log line.
    static std::string root(const std::string& key);
};

}  // namespace qmgamewrapper::contexts

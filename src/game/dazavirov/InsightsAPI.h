#pragma once

#include <optional>
#include <string>

namespace dazavirov {

/// The host's A/B testing and analytics service; every operation is one direct call of the
/// host facade. The host we ship has none of these operations, so they yield nothing.
class InsightsAPI {
public:
    void init(const std::string& applicationKey, const std::string& privateKey) const;
    void loadAB(const std::string& projectName) const;
    void recordEvent(const std::string& eventName) const;
    bool isABLoaded(const std::string& projectName) const;
    /// The default value goes to the host; without the host's answer the result is nothing.
    std::optional<std::string> getABVariable(const std::string& projectName,
                                             const std::string& variable,
                                             const std::string& defaultValue = "") const;

private:
    friend class DAZaviROV;
    InsightsAPI() = default;
};

}  // namespace dazavirov

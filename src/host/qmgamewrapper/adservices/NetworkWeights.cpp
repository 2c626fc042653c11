/*
 * Turns the server's reply into two lists of network names and draws from them. read() fills the
 * lists through buildList(), which repeats a name by its weight, and sets weightsReady last. Until
 * that flag is set draw() answers with the mode alone; afterwards it tries the package list and
 * goes on to the default list when the package list is unused, empty or picks "default".
 */
#include "host/qmgamewrapper/adservices/NetworkWeights.h"

#include <cmath>
#include <stdexcept>

#include "host/qmgamewrapper/QMGameWrapper.h"
#include "platform/runtime/Random.h"

namespace qmgamewrapper::adservices {

using platform::value::Value;

namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i)
        text += (i ? "," : "") + names[i];
    return text;
}

/// A uniform pick from a list that is not empty.
const std::string& pick(const std::vector<std::string>& names) {
    // Scales the random number to the list and cuts it to an index: with 4 names, 0.6 gives 2.4
    // and so index 2. The cap below keeps a draw of exactly 1 inside the list.
    auto at =
        static_cast<size_t>(platform::runtime::Random::next() * static_cast<double>(names.size()));
    return names[std::min(at, names.size() - 1)];
}

/// A member that is absent or null reads as absent; one of another type than asked stops the
/// reading.
bool present(const Value& member, bool (Value::*isType)() const, const char* what) {
    if (member.isNull())
        return false;
    if (!(member.*isType)())
        throw std::invalid_argument(std::string("wrong type of ") + what);
    return true;
}

}  // namespace

bool NetworkWeights::read(const Value& reply, const IsRegistered& isRegistered) {
    try {
        if (!reply.isRecord())
            throw std::invalid_argument("the reply is no object");
        networkMode = present(reply["network"], &Value::isText, "network")
                          ? std::optional(reply["network"].asText())
                          : std::nullopt;
        if (present(reply["packageNetworkWeights"], &Value::isList, "packageNetworkWeights")) {
            usePackageWeights = true;
            privateWeights = buildList(reply["packageNetworkWeights"], isRegistered);
            QMGameWrapper::debug("Private Weights Count:" + std::to_string(privateWeights.size()));
            QMGameWrapper::debug("Private Network Selection:" + joined(privateWeights));
        }
        if (present(reply["defaultNetworkWeights"], &Value::isList, "defaultNetworkWeights")) {
            useDefaultWeights = true;
            defaultWeights = buildList(reply["defaultNetworkWeights"], isRegistered);
            QMGameWrapper::debug("Default Weights Count:" + std::to_string(defaultWeights.size()));
            QMGameWrapper::debug("Default Network Selection:" + joined(defaultWeights));
        }
        QMGameWrapper::debug("Network mode is:" + networkMode.value_or("null"));
        // Set last, so a first reply that throws part way leaves draw() on the mode even if a list
        // above was already replaced.
        weightsReady = true;
    } catch (const std::invalid_argument& e) {
        QMGameWrapper::debug(std::string("Ad network weights not readable: ") + e.what());
    }
    return weightsReady;
}

std::vector<std::string> NetworkWeights::buildList(const Value& weights,
                                                   const IsRegistered& isRegistered) {
    std::vector<std::string> list;
    for (const Value& entry : weights.list()) {
        if (!entry.isRecord())
            throw std::invalid_argument("a weight that is no object");
        double weight = 0;
        // An absent weight stays 0 and adds nothing; the cap limits one entry to 100 copies.
        if (present(entry["weight"], &Value::isNumber, "weight"))
            weight = std::min(entry["weight"].asNumber(), MAX_WEIGHT);
        if (!present(entry["network"], &Value::isText, "network"))
            continue;
        const std::string name = entry["network"].asText();
        // Leaving a name out shares its chance among the others by their weights.
        if (name != DEFAULT_ENTRY && !isRegistered(name))
            continue;
        // A fractional weight rounds up: 2.5 adds the name for i = 0, 1 and 2. Zero or less adds
        // none.
        for (double i = 0; i < weight; ++i)
            list.push_back(name);
    }
    return list;
}

std::optional<std::string> NetworkWeights::draw() const {
    if (!weightsReady) {
        QMGameWrapper::debug("We haven't gotten our network weights yet. We default to Admob.");
        return networkMode;
    }
    std::optional<std::string> name = networkMode;
    // With admob three times and "default" once in the package list, about 3 draws in 4 return
    // admob here and the rest go on to the default list.
    if (usePackageWeights && !privateWeights.empty()) {
        name = pick(privateWeights);
        if (name != DEFAULT_ENTRY)
            return name;
    }
    if (useDefaultWeights)
        return defaultWeights.empty() ? std::nullopt : std::optional(pick(defaultWeights));
    // Holds the mode, or "default" when the package list picked it and no default list is in use.
    return name;
}

}  // namespace qmgamewrapper::adservices

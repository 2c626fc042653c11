/*
 * Builds the table through which the host reaches the bridge: named fields with getters and
 * setters, and callable operations. The accessor lambdas keep no values of their own; they work on
 * the statics of DAZaviROV at the moment of access. Operations unpack a positional argument list,
 * fill in what is absent and forward to the class.
 */
#include "game/dazavirov/BridgeExports.h"

#include <stdexcept>

#include "game/dazavirov/DAZaviROV.h"

namespace dazavirov {

using ::platform::module::ClassTable;
using ::platform::value::List;
using ::platform::value::Value;

namespace {

// Both lambdas capture the slot by reference, so it must outlive the table; the slots passed here
// are static members.
ClassTable::Field textField(std::string& slot) {
    return {[&slot] { return Value(slot); }, [&slot](const Value& v) { slot = v.asText(); }};
}

/// A flag of `config`, which exists only once the game has made the bridge: writing it
/// before fails, so the host can log that the game had not made it yet.
ClassTable::Field configFlag(bool ConfigAPI::*flag) {
    // Reads give false while there is no config. The pointer is looked up on each access, so the
    // field follows the new object that a later create() makes.
    return {
        [flag] { return Value(DAZaviROV::config && (*DAZaviROV::config).*flag); },
        [flag](const Value& v) {
            if (!DAZaviROV::config)
                throw std::runtime_error("DAZaviROV Not initialized; call create(Stage,gameId).");
            (*DAZaviROV::config).*flag = v.asBool();
        }};
}

// Lets a void entry point serve as an operation that must return a value: the result is an empty
// Value.
Value none(const std::function<void()>& body) {
    body();
    return {};
}

}  // namespace

void BridgeExports::addTo(::platform::module::ModuleExports& exports) {
    ClassTable& table = exports.add(kQualifiedName);
    const auto addField = [&table](const std::string& name, ClassTable::Field f) {
        table.field(name, std::move(f.get), std::move(f.set));
    };
    addField("platform", textField(DAZaviROV::platform));
    addField("playerName", textField(DAZaviROV::playerName));
    table.field("wrapperAPI", DAZaviROV::wrapperAPI);
    table.field(
        "gameHandlesBackButton", [] { return Value(DAZaviROV::gameHandlesBackButton); },
        [](const Value& v) { DAZaviROV::gameHandlesBackButton = v.asBool(); });
    addField("config.showQuitButtons", configFlag(&ConfigAPI::showQuitButtons));
    addField("config.showMoreGamesButtons", configFlag(&ConfigAPI::showMoreGamesButtons));
    addField("config.showLeaderboardButtons", configFlag(&ConfigAPI::showLeaderboardButtons));
    // Registered with a getter alone, since the version is a constant.
    table.field("VERSION", [] { return Value(DAZaviROV::VERSION); });
    table.operation("__containerReady", [](const List& args) {
        return none([&] { DAZaviROV::containerReady(args.empty() ? Value() : args[0]); });
    });
    // A missing type becomes empty text and missing parameters an empty list, so a short argument
    // list never indexes past its end.
    table.operation("__onContainerMessage", [](const List& args) {
        return none([&] {
            DAZaviROV::onContainerMessage(args.empty() ? std::string() : args[0].asText(),
                                          args.size() > 1 ? args[1].list() : List());
        });
    });
    table.operation("__dispose", [](const List&) { return none(DAZaviROV::dispose); });
}

}  // namespace dazavirov

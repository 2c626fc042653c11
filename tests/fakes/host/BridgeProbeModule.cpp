// A game module that holds the bridge and nothing else, so that a test can play the game's
// side of the handshake at the moment it chooses. It exports the bridge as the game does,
// and the class "fakes.host.BridgeProbe":
//   create(gameId)   makes the bridge on a stage of its own
//   gameReady()      the game's side of the handshake
//   listen(type)     adds a bridge listener that appends the event type to `heard`
//   heard            read-only list of the event types heard, in order
//   startLog         text; when set, the listener of "qmwContainerReady" sends it with log()
//   requestQuit()    asks the host to quit the game

#include "game/dazavirov/BridgeExports.h"
#include "game/dazavirov/DAZaviROV.h"
#include "game/dazavirov/events/QMGameEvent.h"

namespace {

using dazavirov::DAZaviROV;
using platform::value::List;
using platform::value::Value;

platform::events::EventDispatcher stage;
List heard;
Value startLog;

void listen(const std::string& type) {
    DAZaviROV::addEventListener(
        type, DAZaviROV::listener([](platform::events::Event& e) {
            heard.push_back(e.type());
            if (e.type() == dazavirov::events::QMGameEvent::CONTAINER_READY && startLog.isText())
                DAZaviROV::log(startLog.asText());
        }));
}

Value none(const std::function<void()>& body) {
    body();
    return {};
}

platform::module::ModuleExports makeExports() {
    platform::module::ModuleExports exports;
    dazavirov::BridgeExports::addTo(exports);
    exports.add("fakes.host.BridgeProbe")
        .operation("create",
                   [](const List& args) {
                       return none([&] { DAZaviROV::create(stage, args.at(0).asText()); });
                   })
        .operation("gameReady", [](const List&) { return none(DAZaviROV::gameReady); })
        .operation("listen",
                   [](const List& args) { return none([&] { listen(args.at(0).asText()); }); })
        .field("heard", [] { return Value(heard); })
        .field("startLog", startLog)
        .operation("requestQuit", [](const List&) { return none(DAZaviROV::requestQuit); });
    return exports;
}

}  // namespace

extern "C" const platform::module::ClassTable* ho_module_lookup(const char* qualifiedName) {
    static const platform::module::ModuleExports exports = makeExports();
    return exports.find(qualifiedName);
}

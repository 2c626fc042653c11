// A small game module for tests of the game host: its entry class starts the way the game's
// does (hosted when its loader's class name says so), and it tells the test what it heard.
// It exports the bridge as the game does, the entry class "hidden_objects.EngineWrapper"
//   start(loaderClassName)   makes the bridge and calls gameReady when hosted
//   stop()                   writes "fake game: stopped"
// and "fakes.host.HostedGame":
//   heard                    the game events heard, in order
//   loader                   the class name start() was given
//   handleBack(flag)         sets gameHandlesBackButton
//   quit(), pause(), log(t)  the game's commands
// Every event heard is also written as "fake game: heard TYPE".

#include "game/dazavirov/BridgeExports.h"
#include "game/dazavirov/DAZaviROV.h"
#include "game/dazavirov/events/QMGameEvent.h"
#include "platform/runtime/Log.h"

namespace {

using dazavirov::DAZaviROV;
using dazavirov::events::QMGameEvent;
using platform::value::List;
using platform::value::Value;

platform::events::EventDispatcher stage;
List heard;
std::string loader;

Value none(const std::function<void()>& body) {
    body();
    return {};
}

void start(const std::string& loaderClass) {
    loader = loaderClass;
    if (loaderClass.find("qmgamewrapper") == std::string::npos ||
        loaderClass.find("qmgamewrapper") == 0)
        return;
    DAZaviROV::create(stage, "moss.lantern");
    for (const char* type : {QMGameEvent::CONTAINER_READY, QMGameEvent::SETTING_PLATFORM,
                             QMGameEvent::GAME_PAUSING, QMGameEvent::GAME_RESUMED,
                             QMGameEvent::USER_PRESSED_BACK_BUTTON, QMGameEvent::GAME_QUITTING})
        DAZaviROV::addEventListener(
            type, DAZaviROV::listener([](platform::events::Event& e) {
                heard.push_back(e.type());
                platform::runtime::Log::debug("fake game: heard " + e.type());
            }));
    DAZaviROV::gameReady();
}

platform::module::ModuleExports makeExports() {
    platform::module::ModuleExports exports;
    dazavirov::BridgeExports::addTo(exports);
    exports.add("hidden_objects.EngineWrapper")
        .operation("start",
                   [](const List& args) {
                       return none([&] { start(args.empty() ? "" : args[0].asText()); });
                   })
        .operation("stop", [](const List&) {
            return none([] { platform::runtime::Log::debug("fake game: stopped"); });
        });
    exports.add("fakes.host.HostedGame")
        .field("heard", [] { return Value(heard); })
        .field("loader", [] { return Value(loader); })
        .operation("handleBack",
                   [](const List& args) {
                       return none([&] { DAZaviROV::gameHandlesBackButton = args.at(0).asBool(); });
                   })
        .operation("quit", [](const List&) { return none(DAZaviROV::requestQuit); })
        .operation("pause", [](const List&) { return none(DAZaviROV::requestPause); })
        .operation(
            "log",
            [](const List& args) { return none([&] { DAZaviROV::log(args.at(0).asText()); }); })
        .operation("askConfig", [](const List& args) {
            return none([&] {
                heard.push_back(DAZaviROV::getConfigVariable(args.at(0).asText()).value_or("none"));
            });
        });
    return exports;
}

}  // namespace

extern "C" const platform::module::ClassTable* ho_module_lookup(const char* qualifiedName) {
    static const platform::module::ModuleExports exports = makeExports();
    return exports.find(qualifiedName);
}

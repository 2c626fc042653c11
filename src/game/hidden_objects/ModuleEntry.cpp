// The game module's entry point: the classes the host reaches by qualified name.

#include "game/dazavirov/BridgeExports.h"
#include "game/hidden_objects/EngineWrapper.h"
#include "platform/module/ModuleExports.h"

namespace {

platform::module::ModuleExports makeExports() {
    platform::module::ModuleExports exports;
    exports.add(hidden_objects::EngineWrapper::CLASS_NAME)
        .operation("start",
                   [](const platform::value::List& args) {
                       // The loader may name its own class, which tells the game who hosts it.
                       std::string parent = args.empty() ? "" : args[0].asText();
                       hidden_objects::EngineWrapper::start(parent);
                       return platform::value::Value();
                   })
        .operation("stop", [](const platform::value::List&) {
            hidden_objects::EngineWrapper::shutdown();
            return platform::value::Value();
        });
    dazavirov::BridgeExports::addTo(exports);
    return exports;
}

}  // namespace

extern "C" const platform::module::ClassTable* ho_module_lookup(const char* qualifiedName) {
    static const platform::module::ModuleExports exports = makeExports();
    return exports.find(qualifiedName);
}

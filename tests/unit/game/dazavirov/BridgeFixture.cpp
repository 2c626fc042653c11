/*
 * Surrounds the class-wide bridge with a host that records. Commands sent through the callback
 * land in sent_, calls to the facade's operations in calls_, and both ends of a case dispose of
 * the bridge and empty its wrapperAPI.
 */
#include "BridgeFixture.h"

namespace dazavirov::test {

using ::platform::value::Function;
using ::platform::value::List;
using ::platform::value::Value;

std::string errorOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

void BridgeFixture::SetUp() {
    DAZaviROV::dispose();
    DAZaviROV::wrapperAPI = Value();
}

void BridgeFixture::TearDown() {
    DAZaviROV::dispose();
    DAZaviROV::wrapperAPI = Value();
}

DAZaviROV& BridgeFixture::connect() {
    DAZaviROV& api = create();
    DAZaviROV::containerReady(hostCallback());
    DAZaviROV::gameReady();
    // Drops what the handshake itself sent, so sent() starts with the case's own commands.
    sent_.clear();
    return api;
}

Value BridgeFixture::hostCallback() {
    return Function([this](const List& args) {
        sent_.push_back({args.at(0).asText(), args.at(1).asText(), args.at(2).list()});
        return Value();
    });
}

void BridgeFixture::hostOperation(const std::string& name, Function handler) {
    operations_[name] = std::move(handler);
    installFacade();
}

void BridgeFixture::installFacade() {
    // The facade is rebuilt whole each time, so operations given earlier stay in it.
    Value facade = Value::record();
    for (const auto& [name, handler] : operations_)
        facade.set(name, Function([this, name = name, handler = handler](const List& args) {
                       // Recorded before the handler runs, so a call whose handler throws still
                       // shows in calls().
                       calls_.push_back({name, args});
                       return handler ? handler(args) : Value();
                   }));
    DAZaviROV::wrapperAPI = facade;
}

}  // namespace dazavirov::test

// A module exporting one class, "fakes.module.Counter", for the loader's tests:
//   count     static field, 1 when the module is loaded
//   version   read-only static field
//   onUnload  static field; a function set here is called when the module goes away
//   add(n)    adds n to count and returns it
//   fail()    raises an error
//   callBack(f)  calls the host's function f, then adds 1 to count and returns it, so a
//                test sees module code run after f returned

#include <stdexcept>

#include "platform/module/ModuleExports.h"

namespace {

using platform::value::List;
using platform::value::Value;

Value count = 1;
Value onUnload;

/// Destroyed with the module's statics, which happens only when the module is unloaded.
struct UnloadReporter {
    ~UnloadReporter() { onUnload.call(); }
} reporter;

Value addToCount(int32_t n) {
    count = count.asInt() + n;
    return count;
}

platform::module::ModuleExports makeExports() {
    platform::module::ModuleExports exports;
    exports.add("fakes.module.Counter")
        .field("count", count)
        .field("onUnload", onUnload)
        .field("version", [] { return Value("1.0"); })
        .operation("add", [](const List& args) { return addToCount(args.at(0).asInt()); })
        .operation("fail",
                   [](const List&) -> Value { throw std::runtime_error("deliberate failure"); })
        .operation("callBack", [](const List& args) {
            args.at(0).call();
            return addToCount(1);
        });
    return exports;
}

}  // namespace

extern "C" const platform::module::ClassTable* ho_module_lookup(const char* qualifiedName) {
    static const platform::module::ModuleExports exports = makeExports();
    return exports.find(qualifiedName);
}

// A module for the loader's tests. It declares 30 frames a second on a 1024 by 600 stage, and
// exports one class, "fakes.module.Counter":
//   count     static field, 1 when the module is loaded
//   version   read-only static field
//   onUnload  static field; a function set here is called when the module goes away
//   add(n)    adds n to count and returns it
//   fail()    raises an error
//   callBack(f)  calls the host's function f, then adds 1 to count and returns it, so a
//                test sees module code run after f returned
//   callLater(ms, f)  the same, from a timer of the run loop after ms; an unload cancels it
//   playTone()  starts a long tone and keeps its channel; gives whether it plays

#include <stdexcept>
#include <vector>

#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/module/ModuleExports.h"
#include "platform/runtime/RunLoop.h"

namespace {

using platform::value::List;
using platform::value::Value;

Value count = 1;
Value onUnload;
/// Pending timers, cancelled when the module goes away.
std::vector<platform::runtime::LoopHandle> timers;

/// Destroyed with the module's statics, which happens only when the module is unloaded.
struct UnloadReporter {
    ~UnloadReporter() { onUnload.call(); }
} reporter;

std::shared_ptr<platform::media::SoundChannel> tone;

/// A mono 16-bit WAV of one second of a quiet square wave.
std::vector<uint8_t> toneWav() {
    const uint32_t rate = 22050, samples = rate, dataBytes = samples * 2;
    std::vector<uint8_t> w;
    auto put = [&w](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            w.push_back(uint8_t(v >> (8 * i)));
    };
    auto tag = [&w](const char* t) { w.insert(w.end(), t, t + 4); };
    tag("RIFF");
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (uint32_t i = 0; i < samples; ++i)
        put((i / 25) % 2 ? 2000 : uint16_t(-2000), 2);
    return w;
}

Value playTone() {
    auto sound = platform::media::Sound::fromBytes(toneWav(), "tone");
    tone = sound ? sound->play(0, 1000) : nullptr;
    return Value(tone != nullptr);
}

Value addToCount(int32_t n) {
    count = count.asInt() + n;
    return count;
}

Value callBack(const Value& fn) {
    fn.call();
    return addToCount(1);
}

platform::module::ModuleExports makeExports() {
    platform::module::ModuleExports exports;
    exports.declare({30, 1024, 600});
    exports.add("fakes.module.Counter")
        .field("count", count)
        .field("onUnload", onUnload)
        .field("version", [] { return Value("1.0"); })
        .operation("add", [](const List& args) { return addToCount(args.at(0).asInt()); })
        .operation("fail",
                   [](const List&) -> Value { throw std::runtime_error("deliberate failure"); })
        .operation("callBack", [](const List& args) { return callBack(args.at(0)); })
        .operation("playTone", [](const List&) { return playTone(); })
        .operation("callLater", [](const List& args) {
            auto* loop = platform::runtime::RunLoop::current();
            if (!loop)
                throw std::runtime_error("no run loop");
            Value fn = args.at(1);
            timers.push_back(loop->callLater(args.at(0).asNumber(), [fn] { callBack(fn); }));
            return Value();
        });
    return exports;
}

}  // namespace

extern "C" const platform::module::ClassTable* ho_module_lookup(const char* qualifiedName) {
    static const platform::module::ModuleExports exports = makeExports();
    return exports.find(qualifiedName);
}

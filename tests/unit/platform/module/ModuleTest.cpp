/*
 * Loads a counter module from bytes, drives its static members through a ModuleClass, and then
 * follows what becomes of handles, callbacks, sounds and timers when the module goes away. A
 * failed member access comes back as a Result with an error text. Unloading makes the class
 * handles stale at once, but the unload handler waits while the module is in a call: until that
 * call returns or, with a run loop, until a later loop turn.
 */
#include "platform/module/Module.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ModuleBytes.h"
#include "SineWav.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundMixer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/RunLoop.h"

namespace platform::module {
namespace {

using value::List;
using value::Value;

constexpr const char* kCounter = "fakes.module.Counter";

// Throws because ASSERT works only in functions that return void; gtest reports the exception as a
// failure of the running test.
Module loadCounter() {
    std::string error;
    auto module = Module::loadBytes(test::counterModuleBytes(), "counter", &error);
    if (!module)
        throw std::runtime_error(error);
    return std::move(*module);
}

ModuleClass counterClass(const Module& module) {
    std::string error;
    auto cls = module.findClass(kCounter, &error);
    if (!cls)
        throw std::runtime_error(error);
    return *cls;
}

/// A function value made by the host, for the module to call.
Value hostFunction(std::function<void()> fn) {
    // The value owns a copy of fn, but whatever fn captured by reference still belongs to the test
    // and must outlive the last call from the module. Arguments are ignored and the result is an
    // empty value.
    return Value(value::Function([fn](const List&) {
        fn();
        return Value();
    }));
}

TEST(ModuleTest, ReadsWritesAndCallsStaticMembers) {
    auto module = loadCounter();
    auto counter = counterClass(module);

    EXPECT_EQ(counter.get("count").value, Value(1));
    EXPECT_TRUE(counter.set("count", 5).ok());
    EXPECT_EQ(counter.get("count").value, Value(5));
    // Adds to the value set above: 5 + 2 = 7.
    EXPECT_EQ(counter.call("add", {Value(2)}).value, Value(7));
    EXPECT_EQ(counter.get("version").value, Value("1.0"));
    EXPECT_TRUE(counter.has("add"));
    EXPECT_TRUE(counter.has("count"));
    EXPECT_FALSE(counter.has("__dispose"));
}

TEST(ModuleTest, ReadsTheDeclaredFrameRateAndSize) {
    auto module = loadCounter();
    auto declared = module.declaration();
    ASSERT_TRUE(declared);
    EXPECT_EQ(declared->frameRate, 30);
    EXPECT_EQ(declared->width, 1024);
    EXPECT_EQ(declared->height, 600);
    module.unload();
    // Unloading takes the declaration away along with the classes.
    EXPECT_FALSE(module.declaration());
}

TEST(ModuleTest, MissingMembersAndModuleErrorsAreFailures) {
    auto module = loadCounter();
    auto counter = counterClass(module);

    struct Case {
        Result result;
        std::string fragment;
    };
    // The calls run while this list is built; the loop below only looks at their results. None of
    // them may change the count, since the final check relies on its start value: 1 + 1 = 2.
    std::vector<Case> cases = {
        {counter.get("missing"), "has no static field missing"},
        {counter.set("missing", 1), "has no static field missing"},
        {counter.set("version", "2.0"), "version is read-only"},
        {counter.call("missing"), "has no static operation missing"},
        {counter.call("fail"), "deliberate failure"},
        {counter.call("add"), "raised an error"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.result.ok()) << c.fragment;
        EXPECT_NE(c.result.error.find(c.fragment), std::string::npos) << c.result.error;
    }
    // The module is still usable after its error.
    EXPECT_EQ(counter.call("add", {Value(1)}).value, Value(2));
}

TEST(ModuleTest, UnknownClassGivesAReason) {
    auto module = loadCounter();
    std::string error;
    EXPECT_FALSE(module.findClass("fakes.module.Missing", &error));
    EXPECT_NE(error.find("has no class fakes.module.Missing"), std::string::npos) << error;
}

TEST(ModuleTest, RefusesBytesThatAreNoModule) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* fragment;
    };
    std::vector<uint8_t> junk(4096, 0x5a);
    auto truncated = test::counterModuleBytes();
    // The first 4096 bytes keep the file's opening mark, so this row gets past the check that
    // stops the junk.
    truncated.resize(4096);
    auto otherWordSize = test::counterModuleBytes();
    // This byte follows the four magic bytes of the ELF header; the rest of the file stays as it
    // was.
    otherWordSize[4] = 1;  // EI_CLASS: 32-bit
    // The plain library is a real library file and fails only because it lacks the entry point.
    std::vector<Case> cases = {
        {"empty", {}, "too short for a module"},
        {"junk", junk, "not a module file"},
        {"truncated", truncated, "truncated?"},
        {"other word size", otherWordSize, "another word size"},
        {"plain", test::plainLibraryBytes(), "no entry point ho_module_lookup"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Module::loadBytes(c.bytes, c.name, &error)) << c.name;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.name << ": " << error;
    }
}

TEST(ModuleTest, TwoLoadsKeepTheirStaticsApart) {
    auto first = loadCounter();
    auto second = loadCounter();
    // The handle is a temporary, yet the new count stays with the loaded module: statics belong to
    // the load, not to the handle.
    counterClass(first).set("count", 10);
    EXPECT_EQ(counterClass(second).get("count").value, Value(1));
}

TEST(ModuleTest, UnloadDestroysTheModuleAndReloadStartsFresh) {
    // Declared before the module, so it is still alive if the callback runs from the module's
    // destructor.
    int unloads = 0;
    auto module = loadCounter();
    auto counter = counterClass(module);
    counter.set("onUnload", hostFunction([&] { ++unloads; }));
    counter.set("count", 5);

    module.unload();

    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(module.loaded());
    EXPECT_FALSE(counter.has("count"));
    // A handle from before the unload can still be asked; it answers with an error instead of
    // reaching for the module's code.
    auto stale = counter.get("count");
    EXPECT_NE(stale.error.find("module unloaded"), std::string::npos) << stale.error;
    std::string error;
    EXPECT_FALSE(module.findClass(kCounter, &error));
    EXPECT_NE(error.find("module unloaded"), std::string::npos) << error;

    auto reloaded = loadCounter();
    // A fresh load starts at 1, not at the 5 set before the unload.
    EXPECT_EQ(counterClass(reloaded).get("count").value, Value(1));
}

TEST(ModuleTest, DestroyingTheModuleUnloadsIt) {
    int unloads = 0;
    std::optional<ModuleClass> counter;
    {
        auto module = loadCounter();
        // Keeps a handle beyond the block, so that it can be tried after its module is gone.
        counter = counterClass(module);
        counter->set("onUnload", hostFunction([&] { ++unloads; }));
    }
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(counter->call("add", {Value(1)}).ok());
}

// The host is asked to unload the module from inside a call the module made: the module's code
// must stay until that call has returned into the host.
TEST(ModuleTest, UnloadFromInsideAModuleCallWaitsForTheCallToReturn) {
    using Unload = std::function<void(std::optional<Module>&)>;
    // The ways take the optional itself, so that the second can destroy the Module object while
    // the module's code is still on the call stack.
    std::vector<std::pair<const char*, Unload>> ways = {
        {"unload", [](std::optional<Module>& m) { m->unload(); }},
        {"destroy", [](std::optional<Module>& m) { m.reset(); }},
    };
    for (const auto& [name, unload] : ways) {
        std::vector<std::string> events;
        std::optional<Module> module = loadCounter();
        auto counter = counterClass(*module);
        counter.set("onUnload", hostFunction([&] { events.push_back("unloaded"); }));

        // The module calls this function, so the unload is asked for in the middle of module code.
        // The recorded order, requested and then unloaded, shows that the unload handler waits
        // until the callback is done.
        auto result = counter.call("callBack", {hostFunction([&] {
                                       unload(module);
                                       events.push_back("requested");
                                       // Unloaded for everyone from now on.
                                       EXPECT_FALSE(counter.has("count")) << name;
                                   })});

        EXPECT_TRUE(result.ok()) << name << ": " << result.error;
        // The module's return value must still reach the host, although its handle went stale
        // during the call.
        EXPECT_EQ(result.value, Value(2)) << name;
        EXPECT_EQ(events, (std::vector<std::string>{"requested", "unloaded"})) << name;
    }
}

// With a run loop, module code also reaches the host from the loop's timers, where no call of
// the host's is under way: the code stays until the next loop turn whichever way it came.
TEST(ModuleTest, WithARunLoopTheCodeGoesOnTheNextTurn) {
    // The loop is never handed to the module; that it exists is enough to change when the unload
    // takes place and to serve the module's timers.
    runtime::RunLoop loop(std::make_shared<runtime::VirtualClock>());
    for (const char* way : {"callBack", "callLater"}) {
        std::vector<std::string> events;
        std::optional<Module> module = loadCounter();
        auto counter = counterClass(*module);
        counter.set("onUnload", hostFunction([&] { events.push_back("unloaded"); }));
        auto quit = hostFunction([&] {
            module->unload();
            events.push_back("requested");
        });

        // With callBack the quit function runs inside this call, with callLater from a timer set
        // for 10.
        auto result = std::string(way) == "callBack" ? counter.call(way, {quit})
                                                     : counter.call(way, {Value(10), quit});
        ASSERT_TRUE(result.ok()) << way << ": " << result.error;
        // After callBack the request is recorded but the unload is not, even though the call has
        // returned. After callLater nothing has happened yet.
        EXPECT_EQ(events.size(), std::string(way) == "callBack" ? 1u : 0u) << way;

        // Long enough for the timer at 10 and for a later turn that completes the unload.
        loop.runFor(30);
        EXPECT_FALSE(module->loaded()) << way;
        EXPECT_EQ(events, (std::vector<std::string>{"requested", "unloaded"})) << way;
    }
}

TEST(ModuleTest, UnloadStopsTheSoundsOfTheModuleAndNoOthers) {
    if (!media::SoundMixer::shared().available())
        GTEST_SKIP() << "no audio device";
    runtime::RunLoop loop(std::make_shared<runtime::VirtualClock>());
    auto module = loadCounter();
    auto hostTone = media::Sound::fromBytes(media_test::sineWav(1000), "host");
    ASSERT_TRUE(hostTone);
    // A tone of one second played 1000 times cannot run out during the test, so a drop in the busy
    // count comes from the unload.
    auto hostChannel = hostTone->play(0, 1000);
    ASSERT_TRUE(hostChannel);
    ASSERT_TRUE(counterClass(module).call("playTone").value.asBool());
    EXPECT_EQ(media::SoundMixer::shared().busyChannels(), 2);
    module.unload();
    // Checked before the loop turns again: the module's sound must stop within unload itself,
    // leaving the host's tone as the one busy channel.
    EXPECT_EQ(media::SoundMixer::shared().busyChannels(), 1);
    EXPECT_TRUE(hostChannel->playing());
    loop.runFrames(2);
    hostChannel->stop();
}

TEST(ModuleTest, UnloadStopsTheTimersOfTheModule) {
    runtime::RunLoop loop(std::make_shared<runtime::VirtualClock>());
    int calls = 0;
    auto module = loadCounter();
    // The timer is due at 100 and the loop then runs to 200, so a timer left behind would fire and
    // be counted.
    counterClass(module).call("callLater", {Value(100), hostFunction([&] { ++calls; })});
    module.unload();
    loop.runFor(200);
    EXPECT_EQ(calls, 0);
    // Nothing may be left waiting either: the timer has to be removed, not merely kept from
    // calling.
    EXPECT_EQ(loop.pendingCalls(), 0u);
}

}  // namespace
}  // namespace platform::module

/*
 * Runs extension contexts against a scripted native side. A test installs a script under kId,
 * creates a context for that id, then calls through the context or has the script raise status
 * events back into it. The script also records the calls that reach it, which shows whether a
 * refusal happened before or after the native side. The registry outlives a single test, so the
 * fixture clears it afterwards; otherwise a later test could find a native side it did not
 * install.
 */
#include "platform/ext/ExtensionContext.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/ScriptedExtension.h"
#include "platform/ext/StatusEvent.h"

namespace platform::ext {
namespace {

using value::List;
using value::Value;

constexpr const char* kId = "com.example.tools";

class ExtensionContextTest : public ::testing::Test {
protected:
    void TearDown() override { ExtensionRegistry::clear(); }

    /// Records "code/level" of every status event the context receives.
    std::vector<std::string>& listen(ExtensionContext& context) {
        // The reference stays good after later listen() calls because a deque does not move its
        // elements when it grows at the end. The lambda and the caller both hold on to it.
        auto& seen = statuses_.emplace_back();
        listeners_ += context.addEventListener(StatusEvent::STATUS, [&seen](events::Event& e) {
            auto& status = static_cast<StatusEvent&>(e);
            seen.push_back(status.code + "/" + status.level);
        });
        return seen;
    }

    // Declared before listeners_, so the listeners are destroyed first and the vectors they write
    // to are still there.
    std::deque<std::vector<std::string>> statuses_;
    events::ScopedListeners listeners_;
};

TEST_F(ExtensionContextTest, AbsentWithoutANativeSide) {
    EXPECT_EQ(ExtensionContext::createExtensionContext(kId), nullptr);
    auto native = ScriptedExtension::install(kId);
    // The test still holds the script here, so the null result comes from the missing registry
    // entry and not from a dead object.
    ExtensionRegistry::uninstall(kId);
    EXPECT_EQ(ExtensionContext::createExtensionContext(kId, "OSExtension"), nullptr);
}

TEST_F(ExtensionContextTest, CallsAnswerAsScripted) {
    auto native = ScriptedExtension::install(kId);
    native->reply("getId", "abc-123");
    native->replyWith(
        "sum", [](const List& args) { return Value(args.at(0).asInt() + args.at(1).asInt()); });
    native->fail("broken", "native side failed");
    auto context = ExtensionContext::createExtensionContext(kId, "OSExtension");
    ASSERT_NE(context, nullptr);

    struct Case {
        CallResult result;
        Value value;
        std::optional<std::string> error;
    };
    // A braced list is evaluated from left to right, so the calls reach the script in this order.
    // That is why calls()[1] below is the "sum" call with 2 and 3.
    std::vector<Case> cases = {
        {context->call("getId"), "abc-123", std::nullopt},
        {context->call("sum", 2, 3), 5, std::nullopt},
        {context->call("broken", "x"), {}, "native side failed"},
        {context->call("unscripted"), {}, "no native function unscripted"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result.value, c.value) << c.result.value.toString();
        EXPECT_EQ(c.result.error, c.error);
    }
    // Failing and unscripted calls are recorded too, which makes 4.
    ASSERT_EQ(native->calls().size(), 4u);
    EXPECT_EQ(native->calls()[1].contextType, "OSExtension");
    EXPECT_EQ(native->calls()[1].args, (List{Value(2), Value(3)}));
    EXPECT_EQ(native->callCount("broken"), 1u);
}

// An exception from the native side stops at the context: its what() text becomes the error of the
// result, and the caller sees no throw.
TEST_F(ExtensionContextTest, ANativeSideThatThrowsGivesANativeError) {
    struct Throwing : NativeExtension {
        CallResult call(const std::string&, const std::string&, const List&) override {
            throw std::runtime_error("SDK crashed");
        }
    };
    ExtensionRegistry::install(kId, std::make_shared<Throwing>());
    auto result = ExtensionContext::createExtensionContext(kId)->call("anything");
    EXPECT_EQ(result.error, "SDK crashed");
}

TEST_F(ExtensionContextTest, StatusEventsReachEveryLiveContext) {
    auto native = ScriptedExtension::install(kId);
    auto first = ExtensionContext::createExtensionContext(kId);
    auto second = ExtensionContext::createExtensionContext(kId, "other");
    auto& seenByFirst = listen(*first);
    auto& seenBySecond = listen(*second);

    // Both contexts hear the first event. The second is then disposed, so "error" reaches just the
    // first, and after first.reset() nobody is left for "late".
    native->raiseStatus("offersAvailable", "info");
    second->dispose();
    native->raiseStatus("error", "warning");
    first.reset();
    native->raiseStatus("late", "info");

    EXPECT_EQ(seenByFirst, (std::vector<std::string>{"offersAvailable/info", "error/warning"}));
    EXPECT_EQ(seenBySecond, (std::vector<std::string>{"offersAvailable/info"}));
}

TEST_F(ExtensionContextTest, DisposedContextRefusesCalls) {
    auto native = ScriptedExtension::install(kId);
    native->reply("ping", true);
    auto context = ExtensionContext::createExtensionContext(kId);
    context->dispose();
    auto result = context->call("ping");
    EXPECT_FALSE(result.ok());
    // The refusal comes from the context itself; the script has recorded no call.
    EXPECT_TRUE(native->calls().empty());
}

// A native answer, or a status listener, that disposes the context it runs for.
TEST_F(ExtensionContextTest, DisposingFromInsideACallOrAnEventIsSafe) {
    auto native = ScriptedExtension::install(kId);
    auto context = ExtensionContext::createExtensionContext(kId);
    // The context is disposed while its own call is still running, and the answer must still
    // travel back through it to the caller.
    native->replyWith("close", [&](const List&) {
        context->dispose();
        return Value("closed");
    });
    EXPECT_EQ(context->call("close").value, Value("closed"));

    auto other = ExtensionContext::createExtensionContext(kId);
    // The listener lets go of the context that is delivering the event to it, so delivery has to
    // finish without relying on the test's pointer.
    listeners_ +=
        other->addEventListener(StatusEvent::STATUS, [&](events::Event&) { other.reset(); });
    native->raiseStatus("bye", "info");
    EXPECT_EQ(other, nullptr);
}

TEST_F(ExtensionContextTest, ContextsKeepTheNativeSideTheyWereMadeWith) {
    auto before = ScriptedExtension::install(kId);
    before->reply("which", "before");
    auto context = ExtensionContext::createExtensionContext(kId);
    // Installing again changes what later contexts get. The context made earlier goes on answering
    // "before", while one created now answers "after".
    ScriptedExtension::install(kId)->reply("which", "after");

    EXPECT_EQ(context->call("which").value, Value("before"));
    EXPECT_EQ(ExtensionContext::createExtensionContext(kId)->call("which").value, Value("after"));
}

}  // namespace
}  // namespace platform::ext

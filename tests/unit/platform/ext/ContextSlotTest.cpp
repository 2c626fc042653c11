/*
 * Checks that a context slot keeps the context it opened, opens a new one after its id is
 * installed again, and gives null while nothing is installed; a counter in the opening callback
 * shows when a context was really made.
 */
#include "platform/ext/ContextSlot.h"

#include <gtest/gtest.h>

#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/ScriptedExtension.h"

namespace platform::ext {
namespace {

constexpr const char* kId = "com.example.slot";

TEST(ContextSlotTest, OpensOnceAndAgainOnlyWhenTheNativeSideChanges) {
    int opened = 0;
    ContextSlot slot(kId, "Kind", [&](ExtensionContext& c) {
        ++opened;
        EXPECT_EQ(c.contextType(), "Kind");
    });
    EXPECT_EQ(slot.get(), nullptr) << "nothing installed";
    auto first = ScriptedExtension::install(kId);
    auto* context = slot.get();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(slot.get(), context) << "kept";
    EXPECT_EQ(opened, 1);

    auto second = ScriptedExtension::install(kId);
    second->reply("ping", "second");
    EXPECT_EQ(slot.get()->call("ping").value, value::Value("second"));
    EXPECT_EQ(opened, 2);

    // Clearing makes get() null without running the callback, so the count stays at 2.
    ExtensionRegistry::clear();
    EXPECT_EQ(slot.get(), nullptr);
    EXPECT_EQ(opened, 2);
}

}  // namespace
}  // namespace platform::ext

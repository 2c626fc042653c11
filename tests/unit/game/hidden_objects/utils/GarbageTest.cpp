/*
 * Fills the shared Garbage list with textures and canvases and checks what emptying it disposes.
 * The list holds its items weakly and is static, so each test ends by emptying it to leave nothing
 * for the next.
 */
#include <gtest/gtest.h>

#include "game/hidden_objects/utils/Garbage.h"
#include "platform/runtime/Log.h"

using namespace hidden_objects::utils;
using platform::classic::Canvas;
using platform::gpu::Texture;

namespace {

std::shared_ptr<Texture> texture() {
    return Texture::fromPixelBuffer({4, 4, 0xFFFF0000});
}

}  // namespace

TEST(Garbage, EmptyFreesEachItemOnceAndOnlyWhatWasAddedSince) {
    auto tex = texture();
    auto canvas = std::make_shared<Canvas>(4, 4);
    Garbage::add(tex, canvas, tex);  // the same texture listed twice
    Garbage::empty();
    EXPECT_TRUE(tex->source()->disposed());
    EXPECT_TRUE(canvas->disposed());
    EXPECT_EQ(Garbage::size(), 0u);

    auto later = texture();
    Garbage::add(later);
    Garbage::empty();
    // Emptying a list that is already empty has to be harmless.
    Garbage::empty();
    EXPECT_TRUE(later->source()->disposed());
}

// An item of an unsupported type is accepted by add; it is only when the list is emptied that it
// is skipped and logged.
TEST(Garbage, UnknownItemsAreSkippedWithALine) {
    platform::runtime::LogCapture log;
    Garbage::add(std::string("a sound"));
    Garbage::empty();
    EXPECT_TRUE(log.contains("Garbage can't deal with this: a sound"));
}

TEST(Garbage, TheShownBackgroundSurvivesUntilItIsReplaced) {
    auto background = texture();
    auto button = texture();
    Garbage::add(background, button);
    {
        // The returned guard protects the background for as long as it lives. Meanwhile empty()
        // passes over it but keeps it listed, hence the size of 1, and a later call can dispose it
        // once the guard has gone.
        auto shown = Garbage::markShown(background);
        Garbage::empty();
        EXPECT_FALSE(background->source()->disposed());
        EXPECT_TRUE(button->source()->disposed());
        EXPECT_EQ(Garbage::size(), 1u);
    }
    Garbage::empty();
    EXPECT_TRUE(background->source()->disposed());
    EXPECT_EQ(Garbage::size(), 0u);
}

TEST(Garbage, TheListKeepsNothingAlive) {
    std::weak_ptr<Texture> weak;
    {
        auto tex = texture();
        weak = tex;
        Garbage::add(tex);
    }
    // Once the last owner has gone, the texture is freed although it is still listed; empty() then
    // just drops the dead entry.
    EXPECT_TRUE(weak.expired());
    Garbage::empty();
    EXPECT_EQ(Garbage::size(), 0u);
}

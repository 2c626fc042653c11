/*
 * Checks how a GPU profile is chosen, in three stages: the richest profile a context can offer,
 * the conversion between profiles and their names, and the walk of GpuRuntime through a list of
 * wanted names. choose() performs that walk with a null backend that claims a given richest
 * profile, and returns the result with the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gpu/GpuRuntime.h"
#include "platform/gpu/render/GpuProfile.h"
#include "platform/gpu/render/NullRenderBackend.h"
#include "platform/runtime/Log.h"

namespace platform::gpu {
namespace {

// Ordered from richest to plainest, because the first profile on offer wins.
const std::vector<std::string> kGameProfiles{"standardExtended", "standard", "standardConstrained",
                                             "baselineExtended", "baseline"};

TEST(GpuProfile, ContextsMapOntoTheRichestProfileTheyOffer) {
    struct Case {
        int esMajor, maxTextureSize;
        GpuProfile expected;
    };
    // The major version sets the family and the texture size the step within it: version 2 stops
    // at BaselineExtended even with 16384, while version 3 climbs at 4096 and 8192. Zeros still
    // give Baseline.
    for (auto c :
         {Case{2, 2048, GpuProfile::Baseline}, Case{2, 4096, GpuProfile::BaselineExtended},
          Case{2, 16384, GpuProfile::BaselineExtended},
          Case{3, 2048, GpuProfile::StandardConstrained}, Case{3, 4096, GpuProfile::Standard},
          Case{3, 8192, GpuProfile::StandardExtended}, Case{0, 0, GpuProfile::Baseline}})
        EXPECT_EQ(richestGpuProfile(c.esMajor, c.maxTextureSize), c.expected)
            << c.esMajor << " " << c.maxTextureSize;
}

TEST(GpuProfile, NamesRoundTrip) {
    for (const std::string& name : kGameProfiles) {
        auto p = gpuProfileFromName(name);
        ASSERT_TRUE(p) << name;
        EXPECT_EQ(gpuProfileName(*p), name);
    }
    // Names are matched with their exact capitals.
    EXPECT_FALSE(gpuProfileFromName("Baseline"));
    EXPECT_FALSE(gpuProfileFromName(""));
}

struct Chosen {
    GpuProfile profile;
    std::vector<std::string> log;
};

Chosen choose(GpuProfile richest, const std::vector<std::string>& profiles) {
    runtime::RunLoop loop{std::make_shared<runtime::VirtualClock>(0.0)};
    // Must exist before the runtime, which picks its profile and logs while it is being
    // constructed.
    runtime::LogCapture log;
    GpuRuntime display(nullptr, {0, 0, 10, 10}, 10, 10,
                       std::make_unique<NullRenderBackend>(richest), profiles);
    return {display.profile(), log.lines()};
}

TEST(GpuProfile, TheRuntimeTakesTheFirstOfferedAndLogsEachFallback) {
    Chosen best = choose(GpuProfile::StandardExtended, kGameProfiles);
    EXPECT_EQ(best.profile, GpuProfile::StandardExtended);
    EXPECT_TRUE(best.log.empty());

    Chosen weak = choose(GpuProfile::BaselineExtended, kGameProfiles);
    EXPECT_EQ(weak.profile, GpuProfile::BaselineExtended);
    // One line for each richer name passed over, in list order: standardExtended, standard,
    // standardConstrained.
    ASSERT_EQ(weak.log.size(), 3u);
    EXPECT_NE(weak.log[0].find("standardExtended"), std::string::npos);
    EXPECT_NE(weak.log[2].find("standardConstrained"), std::string::npos);

    // An unknown name is logged and skipped, and the search goes on to the next.
    Chosen unknown = choose(GpuProfile::Standard, {"turbo", "standard"});
    EXPECT_EQ(unknown.profile, GpuProfile::Standard);
    ASSERT_EQ(unknown.log.size(), 1u);
    EXPECT_NE(unknown.log[0].find("\"turbo\""), std::string::npos);
}

TEST(GpuProfile, NoneOfferedIsAnErrorAndRunsWithTheBaseline) {
    Chosen none = choose(GpuProfile::Baseline, {"standard", "nonsense"});
    EXPECT_EQ(none.profile, GpuProfile::Baseline);
    ASSERT_FALSE(none.log.empty());
    // The error comes last, after any lines about the single names.
    EXPECT_NE(none.log.back().find("error: none of the listed GPU profiles"), std::string::npos);

    // An empty list asks for nothing, so Baseline is used without a message, even though the
    // context offers Standard.
    Chosen unlisted = choose(GpuProfile::Standard, {});
    EXPECT_EQ(unlisted.profile, GpuProfile::Baseline);
    EXPECT_TRUE(unlisted.log.empty());
}

}  // namespace
}  // namespace platform::gpu

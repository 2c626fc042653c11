/*
 * Exercises the cell that shows one item to find, as a picture, a silhouette or a word, together
 * with the word masking, font sizing and line breaking behind it. The plain tests call static
 * functions on strings. The fixture tests first add scene items, then build a cell on the panel
 * and read its state or send it touches. Taps are counted in the fixture, while the end of the
 * found animation reaches a test through the callback it passes in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "game/hidden_objects/ui/level/GuessItem.h"
#include "game/hidden_objects/ui/level/WordLines.h"
#include "platform/classic/text/Utf8.h"
#include "platform/gpu/touch/TouchProcessor.h"

namespace hidden_objects::ui::level {
namespace {

struct GuessItemTest : testing_support::PanelFixture {
    // Call addItems first: index goes straight into items without a check. The cell is added to
    // panelGFX because touches only reach objects on the stage.
    std::shared_ptr<GuessItem> cell(const std::string& mode, int index = 0,
                                    std::function<void()> onFinished = {}) {
        auto c = std::make_shared<GuessItem>(
            items[size_t(index)], 46, mode, [this](GuessItem&) { ++taps; }, std::move(onFinished));
        panelGFX->addChild(c);
        return c;
    }
    // Both phases carry touch id 1 and the same point, so together they make one complete tap.
    void tapAt(double x, double y) {
        stage().touchProcessor().handleTouch(1, platform::gpu::TouchPhase::Began, x, y);
        stage().touchProcessor().handleTouch(1, platform::gpu::TouchPhase::Ended, x, y);
    }
    int taps = 0;
};

TEST(GuessItemWords, MaskingHidesEveryCopyOfOneCharacterButNeverASpace) {
    // A fixed seed makes the 50 random choices the same on every run.
    platform::runtime::Random::seed(3);
    for (int i = 0; i < 50; ++i) {
        const std::string masked = GuessItem::maskLetter("Carnival Mask");
        ASSERT_EQ(masked.size(), 13u);
        EXPECT_EQ(masked[8], ' ');
        char hidden = 0;
        // Recovers the chosen character from the star positions. Hiding 'a' gives "C*rniv*l M*sk",
        // and whichever star is read last yields 'a'; the second loop then checks all positions
        // against it.
        for (size_t k = 0; k < masked.size(); ++k)
            if (masked[k] == '*')
                hidden = std::string("Carnival Mask")[k];
        ASSERT_NE(hidden, 0);
        for (size_t k = 0; k < masked.size(); ++k)  // case-sensitive: every copy, no other
            EXPECT_EQ(masked[k] == '*', std::string("Carnival Mask")[k] == hidden);
    }
    // With nothing but spaces there is no character to hide, so the text comes back unchanged. "é"
    // takes more than one byte in UTF-8 yet becomes a single star, so masking works on characters,
    // not bytes.
    EXPECT_EQ(GuessItem::maskLetter(""), "");
    EXPECT_EQ(GuessItem::maskLetter("   "), "   ");
    EXPECT_EQ(GuessItem::maskLetter("é"), "*");
}

TEST(GuessItemWords, LongWordsGetSmallerFonts) {
    // Lengths count the spaces: 6 and 7 characters both get 43, 13 get 38 and 15 get 34, all for
    // the same box of 120.
    struct Case {
        const char* word;
        int size;
    } cases[] = {{"Teacup", 43}, {"Teacups", 43}, {"Magic wand ab", 38}, {"Magic wand abcd", 34}};
    for (const auto& c : cases)
        EXPECT_EQ(GuessItem::fontSizeFor(c.word, 120), c.size) << c.word;
}

TEST_F(GuessItemTest, HardPicturesAreTurnedAndFitATenthSmallerBox) {
    addItems(1, "normal", "Item");
    Root::DIFFICULTY = Root::DIFFICULTY_HARD;
    // The turn is random, so twenty cells are sampled.
    for (int i = 0; i < 20; ++i) {
        auto c = cell("normal");
        ASSERT_NE(c->img, nullptr);
        // One of the 45-degree steps, never upright (turns read back within one half turn).
        const double steps = c->img->rotation() / 0.785398;
        EXPECT_NEAR(steps, std::round(steps), 1e-4);
        // One step is about 0.785 radians, so a bound of 0.7 rules out a turn of zero while
        // accepting a single step.
        EXPECT_GT(std::abs(c->img->rotation()), 0.7);
        // A tenth off the box of 46 leaves 41.4, used as the whole number 41; the longer side of
        // the picture, 30, is scaled to fill it.
        EXPECT_NEAR(c->img->scaleX() * 30, 41, 1e-9);  // 30 x 20 picture in a 41 box
    }
    Root::DIFFICULTY = Root::DIFFICULTY_NORMAL;
    auto upright = cell("silhouette");
    EXPECT_EQ(upright->img->rotation(), 0);
    EXPECT_NEAR(upright->img->scaleX() * 30, 46, 1e-9);
    EXPECT_EQ(upright->img->color(), 0x000000u);
    EXPECT_DOUBLE_EQ(upright->img->alpha(), 0.8);
}

TEST_F(GuessItemTest, WordsAreDrawnOnOneLineOrHyphenated) {
    addItems(1, "normal", "Cup");
    addItems(1, "normal", "Magnifying glass");
    // Each addItems call numbers from 0, so items[0] is "Cup0" and items[1] is "Magnifying
    // glass0".
    auto shortWord = cell("text", 0);
    auto longWord = cell("text", 1);
    EXPECT_FALSE(shortWord->hyphenate);
    EXPECT_TRUE(longWord->hyphenate);
    auto drawn = longWord->createText(120);
    EXPECT_DOUBLE_EQ(drawn->width(), 120);
    EXPECT_DOUBLE_EQ(drawn->height(), 120);
}

TEST_F(GuessItemTest, AFoundCellBlinksOutAfterOneSecondAndTakesNoMoreTaps) {
    addItems(1, "normal", "Item");
    int finished = 0;
    auto c = cell("normal", 0, [&] { ++finished; });
    tapAt(20, 20);
    EXPECT_EQ(taps, 1);
    c->found();
    tapAt(20, 20);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(c->alreadyFound);
    // The two runs add up to 1.05 seconds and so straddle the one-second end: at 0.95 the picture
    // is all but invisible, yet the callback must not have come.
    runSeconds(0.95);
    EXPECT_LT(items[0]->gfx->alpha(), 0.01);
    EXPECT_EQ(finished, 0);
    runSeconds(0.1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(c->parent(), nullptr);
    // A further second shows that the callback does not repeat.
    runSeconds(1);
    EXPECT_EQ(finished, 1);
}

// Ten units a letter. A word breaks only at spaces and where its name hyphenates with two
// letters or more on either side, masked letters or not; when no allowed break fits, the
// cell is told so and shrinks the word instead.
TEST_F(GuessItemTest, WordsBreakOnlyWhereTheirNamesHyphenate) {
    // Counts code points, so the added hyphen takes ten units too: "Micro-" is exactly 60 wide and
    // still fits a width of 60.
    const auto measure = [](const std::string& s) {
        return 10.0 * platform::classic::text::codePointCount(s);
    };
    using Lines = std::vector<std::string>;
    struct Case {
        const char* shown;
        const char* name;
        double width;
        std::optional<Lines> lines;
    } cases[] = {
        {"Microscope", "Microscope", 100, Lines{"Microscope"}},
        {"Mi*roscope", "Microscope", 60, Lines{"Mi*ro-", "scope"}},
        {"Microscope", "Microscope", 60, Lines{"Micro-", "scope"}},
        {"Magic wand", "Magic wand", 60, Lines{"Magic", "wand"}},
        {"Microscope", "Microscope", 40, std::nullopt},
        {"Teacup", "Teacup", 30, std::nullopt},
    };
    // At width 40 "scope" alone needs 50, and at width 30 "Tea-" would need 40, so both give
    // nullopt rather than lines that overflow.
    for (const auto& c : cases) {
        auto lines = WordLines::lay(c.shown, c.name, c.width, measure);
        EXPECT_EQ(lines, c.lines) << c.shown << " in " << c.width;
    }
    // Elephant has eight letters, so a break from 2 to 6 leaves at least two on either side.
    for (size_t p : WordLines::breaks("Elephant"))
        EXPECT_TRUE(p >= 2 && p <= 6) << p;
}

}  // namespace
}  // namespace hidden_objects::ui::level

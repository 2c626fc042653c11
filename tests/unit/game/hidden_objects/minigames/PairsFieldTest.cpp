/*
 * Checks the rules of a memory round on the real playing field: grid, card size, preview, pairing,
 * scoring and the end of the round. PairsGridTest asks the grid for its numbers directly; the
 * other tests open the memory screen, start a mode, tap cards and let the loop run, often after
 * dealing a grid of their own with renderPlayfield(). A tap brings no points at once: cards are
 * judged when their flips end, and a pair scores when its fade ends. The length of a wait
 * therefore decides which of these states an assertion sees.
 */
#include <map>
#include <optional>

#include "PairsFixture.h"
#include "game/hidden_objects/minigames/pairs/PairsGrid.h"
#include "platform/gpu/text/TextField.h"
#include "platform/runtime/Log.h"

namespace hidden_objects::minigames::pairs {
namespace {

struct PairsFieldTest : PairsFixture {
    /// A new round on the screen's field, with every card face down and touchable.
    PlayingField& deal(PlayingField& field, uint32_t level, const std::string& difficulty,
                       const std::string& mode) {
        field.renderPlayfield(level, difficulty, mode);
        // 6000 ms covers the longest preview tested here, 4100 ms for 48 cards, and the flip back
        // down; a deal without a preview needs far less.
        loop.runFor(field.grid().showAtStart ? 6000 : 800);
        return field;
    }
    std::string label() {
        auto* t = dynamic_cast<platform::gpu::text::TextField*>(find(*game(), "score"));
        // A missing label gives an empty text, so a comparison fails instead of following a null
        // pointer.
        return t ? t->text() : "";
    }
    /// Taps both cards 60 ms apart and waits for their flips.
    void turn(Card* a, Card* b) {
        ASSERT_TRUE(a && b);
        tap(*a);
        tap(*b);
        // Long enough for the flips and the verdict, but not for a pair's fade: after a miss the
        // score has already changed, after a match it has not.
        loop.runFor(600);
    }
};

TEST(PairsGridTest, GridsPointsAndPreviewFollowTheLevelOrTheDifficulty) {
    struct Row {
        uint32_t level;
        int cols, rows, points, penalty;
    };
    // From level 1 a pair is worth 5 points per level, up to 60 at level 12; level 0 gives 3. A
    // miss costs half of that rounded down, so 25 points give 12. Level 40 gets the same grid and
    // points as level 12.
    for (auto r :
         {Row{0, 2, 3, 3, 1}, Row{1, 2, 4, 5, 2}, Row{2, 3, 4, 10, 5}, Row{3, 4, 4, 15, 7},
          Row{4, 3, 6, 20, 10}, Row{5, 4, 5, 25, 12}, Row{6, 4, 6, 30, 15}, Row{7, 5, 6, 35, 17},
          Row{8, 5, 8, 40, 20}, Row{9, 6, 6, 45, 22}, Row{10, 6, 7, 50, 25}, Row{11, 6, 8, 55, 27},
          Row{12, 6, 8, 60, 30}, Row{40, 6, 8, 60, 30}}) {
        SCOPED_TRACE(r.level);
        // The difficulty plays no part in arcade rounds, which are all previewed.
        const auto g = PairsGrid::forRound(r.level, "pairs_hard", true);
        EXPECT_EQ(g.numCols, r.cols);
        EXPECT_EQ(g.numRows, r.rows);
        EXPECT_EQ(g.pairs(), r.cols * r.rows / 2);
        EXPECT_EQ(g.scoreIncrement, r.points);
        EXPECT_EQ(g.missPenalty(), r.penalty);
        EXPECT_TRUE(g.showAtStart);
    }
    struct Classic {
        const char* difficulty;
        int cols, rows, points, penalty;
        bool preview;
    };
    for (auto c :
         {Classic{"pairs_easy", 3, 4, 10, 5, true}, Classic{"pairs_normal", 4, 5, 25, 12, true},
          Classic{"pairs_hard", 5, 6, 50, 25, false}}) {
        SCOPED_TRACE(c.difficulty);
        // In arcade, level 7 would mean a 5 by 6 grid and 35 points; here it must have no effect,
        // as classic rounds go by difficulty.
        const auto g = PairsGrid::forRound(7, c.difficulty, false);
        EXPECT_EQ(g.numCols, c.cols);
        EXPECT_EQ(g.numRows, c.rows);
        EXPECT_EQ(g.scoreIncrement, c.points);
        EXPECT_EQ(g.missPenalty(), c.penalty);
        EXPECT_EQ(g.showAtStart, c.preview);
    }
}

TEST_F(PairsFieldTest, CardSizesAndPreviewTimesFollowTheGrid) {
    openMemory();
    auto& field = start("arcade");
    struct Case {
        uint32_t level;
        const char* difficulty;
        const char* mode;
        int cols, rows;
        double previewMs;
    };
    // The expected times fit 500 ms plus 75 ms a card: 6 cards give 950, 48 cards give 4100.
    for (auto c : {Case{0, "pairs_normal", "arcade", 2, 3, 950},
                   Case{11, "pairs_normal", "arcade", 6, 8, 4100},
                   Case{0, "pairs_easy", "classic", 3, 4, 1400},
                   Case{0, "pairs_normal", "classic", 4, 5, 2000}}) {
        SCOPED_TRACE(std::to_string(c.level) + c.difficulty + c.mode);
        field.renderPlayfield(c.level, c.difficulty, c.mode);
        // A card takes 0.8 of the tighter side of its cell, cut to a whole number: 2 by 3 gives
        // min(192, 213) = 192, and 6 by 8 gives min(64, 80) = 64.
        EXPECT_EQ(field.cardSize(),
                  std::min(int(480 / double(c.cols) * 0.8), int(800 / double(c.rows) * 0.8)));
        EXPECT_EQ(field.totalCards(), c.cols * c.rows);
        EXPECT_EQ(int(field.cards().size()), c.cols * c.rows);
        // Stops 20 ms short of the expected end and then steps 40 ms, which pins the end of the
        // preview to within 20 ms on either side.
        loop.runFor(c.previewMs - 20);
        EXPECT_TRUE(field.previewPending());
        EXPECT_FALSE(field.cards()[0]->touchable());
        loop.runFor(40);
        EXPECT_FALSE(field.previewPending());
        loop.runFor(600);
        for (auto* card : field.cards())
            ASSERT_TRUE(card->concealed() && card->touchable() && !card->showsPicture());
    }
    // Hard: face down and touchable at once, no preview.
    field.renderPlayfield(0, "pairs_hard", "classic");
    EXPECT_FALSE(field.previewPending());
    for (auto* card : field.cards())
        ASSERT_TRUE(card->concealed() && card->touchable() && !card->showsPicture());
}

TEST_F(PairsFieldTest, PairsScoreAtTheirFadeAndMissesCostHalfFlooredAtZero) {
    openMemory();
    auto& field = deal(start("arcade"), 0, "pairs_normal", "arcade");
    // Two cards of different pairs. At 3 points a pair a miss costs 3 / 2 = 1, which must not take
    // the score below 0.
    auto [a, b] = two(field, false);
    turn(a, b);
    EXPECT_EQ(field.score(), 0) << "a miss at 0 leaves 0";
    EXPECT_EQ(played("pickupWrong"), 1);
    loop.runFor(600);
    EXPECT_TRUE(a->concealed() && a->touchable() && b->touchable()) << "turned back down";

    auto [c, d] = two(field, true);
    turn(c, d);
    EXPECT_EQ(played("pickup"), 1);
    EXPECT_EQ(field.score(), 0) << "the points come with the end of the fade";
    loop.runFor(800);
    EXPECT_EQ(field.score(), 3);
    EXPECT_EQ(label(), "3");
    EXPECT_FALSE(c->visible());

    // two() asks for visible cards, so it passes over the faded pair. This miss has points to
    // take: 3 - 1 = 2.
    auto [e, f] = two(field, false);
    turn(e, f);
    EXPECT_EQ(field.score(), 2);
    EXPECT_EQ(label(), "2");

    // 55 points a pair cost 27 a miss.
    auto& big = deal(field, 11, "pairs_normal", "arcade");
    auto [g, h] = two(big, true);
    turn(g, h);
    loop.runFor(800);
    auto [i, j] = two(big, false);
    turn(i, j);
    EXPECT_EQ(big.score(), 55 - 27);
}

TEST_F(PairsFieldTest, QuickFlipsPairInTheOrderTheirFlipsEnd) {
    openMemory();
    auto& field = deal(start("arcade"), 0, "pairs_normal", "arcade");
    // a and c match, b does not. Pairing by id would score a with c; pairing by finished flips
    // takes a with b first and leaves c selected.
    auto [a, c] = two(field, true);
    Card* b = nullptr;
    for (auto* card : field.cards())
        if (card->id != a->id)
            b = card;
    ASSERT_NE(b, nullptr);
    tap(*a);
    tap(*b);
    tap(*c);
    EXPECT_FALSE(c->concealed()) << "all three turn up";
    loop.runFor(600);
    // a and b finished first and missed; c waits for a partner.
    EXPECT_EQ(played("pickupWrong"), 1);
    EXPECT_EQ(played("pickup"), 0);
    EXPECT_EQ(field.selectedCount(), 1u);
    EXPECT_TRUE(c->showsPicture());
}

TEST_F(PairsFieldTest, ACardNeverPairsWithItself) {
    openMemory();
    auto& field = deal(start("arcade"), 0, "pairs_hard", "classic");
    auto* card = field.cards()[0];
    tap(*card);
    EXPECT_FALSE(card->touchable());
    // The second tap lands on a card that takes no touches now; if it counted, the card would meet
    // its own id and pass as a pair.
    tap(*card);
    loop.runFor(2000);
    EXPECT_EQ(field.selectedCount(), 1u);
    EXPECT_EQ(played("pickup") + played("pickupWrong"), 0);
    EXPECT_EQ(field.score(), 0);
}

TEST_F(PairsFieldTest, TheLastTwoPairsCloseTogetherBothCountInTheReportedScore) {
    auto& screen = openMemory();
    (void)screen;
    auto& field = start("arcade");
    loop.runFor(3000);
    platform::runtime::LogCapture log;
    auto [a, b] = two(field, true);
    turn(a, b);
    loop.runFor(800);
    // The two pairs left, turned within a third of a second.
    auto cards = field.cards();
    std::vector<Card*> left;
    for (auto* card : cards)
        if (card->visible())
            left.push_back(card);
    ASSERT_EQ(left.size(), 4u);
    // Sorting by id puts partners side by side, so the four taps turn one full pair and then the
    // other. Both close at nearly the same time, yet the round has to end once, with 3 * 3 = 9
    // points.
    std::sort(left.begin(), left.end(), [](Card* x, Card* y) { return x->id < y->id; });
    for (auto* card : left)
        tap(*card);
    loop.runFor(2000);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(field.score(), 9);
    auto* text = dynamic_cast<platform::gpu::text::TextField*>(
        popup()->content()->getChildByName("scoreText"));
    ASSERT_NE(text, nullptr);
    // rfind with position 0 can match at the start alone, so more text may follow the score.
    EXPECT_EQ(text->text().rfind("Score: 9", 0), 0u) << text->text();
    EXPECT_EQ(played("gameOverWon"), 1);
    EXPECT_TRUE(log.contains("Minigame memoryfinished 1 pairs_normal"));
}

TEST_F(PairsFieldTest, TheRoundLogsItsStartAndEnd) {
    // Created before the screen opens, since the game's start is logged during openMemory().
    platform::runtime::LogCapture log;
    openMemory();
    start("arcade");
    EXPECT_TRUE(log.contains("Memory Game Start"));
    EXPECT_TRUE(log.contains("Memory Round Start"));
    EXPECT_TRUE(log.contains("Minigame memorystarted 1 pairs_normal"));
}

TEST_F(PairsFieldTest, AScenePoorInPicturesRepeatsThemAndStillPairs) {
    openMemory();
    auto& field = start("arcade");
    // Scene 0 cut down to five usable items, far fewer than the largest grid has pairs.
    auto data = Root::assets->getXml("sceneData");
    ASSERT_NE(data, nullptr);
    auto scene = data->child("scenes").find_child_by_attribute("scene", "name", "0");
    int kept = 0;
    for (auto item = scene.first_child(); item;) {
        // The sibling is fetched first, because the node may be removed below and could not lead
        // to it afterwards.
        auto next = item.next_sibling();
        const std::string type = item.attribute("type").as_string();
        const bool usable = std::string(item.attribute("multiLocation").as_string()) != "true" &&
                            type != "background" && type != "ghost";
        // kept goes up for usable items alone, as the left side short-circuits; the first five
        // stay and the rest leave the loaded document.
        if (!usable || ++kept > 5)
            scene.remove_child(item);
        item = next;
    }
    deal(field, 11, "pairs_normal", "arcade");
    auto cards = field.cards();
    ASSERT_EQ(cards.size(), 48u);
    std::map<int32_t, int> perId;
    for (auto* card : cards) {
        ASSERT_NE(find(*card, "picture"), nullptr) << "every card shows a picture";
        ++perId[card->id];
    }
    // 24 pairs from five pictures mean repeats, so an id may occur on more than two cards. Its
    // count still has to be even, or a card would be left without a partner.
    for (auto [id, n] : perId)
        EXPECT_EQ(n % 2, 0) << id;
    auto [a, b] = two(field, true);
    turn(a, b);
    loop.runFor(800);
    EXPECT_EQ(field.score(), 55);
}

}  // namespace
}  // namespace hidden_objects::minigames::pairs

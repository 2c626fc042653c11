/*
 * Drives movies through a stage: time by advanceTime, buttons by mouse down and up at fixed
 * points. The fixture's load reads a packed description, puts the root movie on a new 400 x 300
 * stage and keeps that stage for click, so load must come first. Jumps between frames are also
 * made on the movie directly, to compare them with those that buttons and the clock cause.
 */
#include "platform/classic/document/MovieNode.h"

#include <gtest/gtest.h>

#include "../ClassicFixture.h"
#include "DocumentFixture.h"
#include "platform/classic/Stage.h"
#include "platform/classic/document/Document.h"

using namespace platform::classic;
using namespace platform::classic::document;
using namespace document_test;
using nlohmann::json;

namespace {

// A 40 x 40 square with its left edge at x, so its centre is x + 20: the button at 50 is clicked
// at (70, 20). Placed 50 apart, the buttons leave gaps of 10 and do not overlap.
json squareButton(const std::string& name, double x) {
    json look = {
        {"kind", "shape"}, {"shape", "rect"}, {"width", 40}, {"height", 40}, {"fill", "#336699"}};
    return {{"kind", "button"}, {"name", name}, {"x", x}, {"y", 0}, {"up", look}};
}

// The opt-in panel's three frames: ask, claim and confirm decline, each with its buttons.
json optInPanel() {
    // An action gives its target frame by number or by label. btn_claimReward and btn_cancel have
    // no action, so clicking them must leave the frame alone.
    return {{"kind", "movie"},
            {"frames",
             {{{"label", "ask"}, {"stop", true}, {"show", {"sureButton", "noThanksButton"}}},
              {{"label", "claim"}, {"show", {"btn_claimReward", "noThanksButton2"}}},
              {{"label", "decline"}, {"show", {"btn_cancel", "waitButton"}}}}},
            {"actions",
             {{{"button", "sureButton"}, {"gotoAndStop", 2}},
              {{"button", "noThanksButton"}, {"gotoAndStop", "decline"}},
              {{"button", "noThanksButton2"}, {"gotoAndStop", 3}},
              {{"button", "waitButton"}, {"gotoAndStop", "claim"}, {"onFrame", 3}}}},
            {"children",
             {squareButton("sureButton", 0), squareButton("noThanksButton", 50),
              squareButton("btn_claimReward", 100), squareButton("noThanksButton2", 150),
              squareButton("btn_cancel", 200), squareButton("waitButton", 250)}}};
}

class MovieNodeTest : public classic_test::ClassicTest {
protected:
    std::shared_ptr<MovieNode> load(const json& root) {
        std::string error;
        auto doc = Document::read(pack(description(root)), &error);
        EXPECT_TRUE(doc) << error;
        stage = Stage::create(400, 300);
        // The movie is shared with the stage and outlives the document, which is gone when load
        // returns.
        auto movie = std::dynamic_pointer_cast<MovieNode>(doc->root);
        stage->addChild(movie);
        return movie;
    }
    void click(double x, double y) {
        stage->mouseDown(x, y);
        stage->mouseUp(x, y);
    }
    std::shared_ptr<Stage> stage;
};

TEST_F(MovieNodeTest, ButtonActionsStepThroughTheFramesAndStop) {
    auto movie = load(optInPanel());
    auto shown = [&](const char* name) { return movie->getChildByName(name)->visible(); };
    EXPECT_EQ(movie->currentFrame(), 1);
    EXPECT_FALSE(movie->isPlaying());  // the first frame stops playback
    EXPECT_TRUE(shown("sureButton"));
    EXPECT_FALSE(shown("btn_claimReward"));

    click(20, 20);  // sureButton
    EXPECT_EQ(movie->currentFrame(), 2);
    EXPECT_EQ(movie->currentLabel(), "claim");
    EXPECT_FALSE(movie->isPlaying());
    EXPECT_TRUE(shown("btn_claimReward"));
    EXPECT_FALSE(shown("sureButton"));
    // A second of time moves nothing: the action stopped playback as well as changing the frame.
    stage->advanceTime(1000);
    EXPECT_EQ(movie->currentFrame(), 2);

    click(170, 20);  // noThanksButton2
    EXPECT_EQ(movie->currentFrame(), 3);
    EXPECT_TRUE(shown("btn_cancel"));
    click(270, 20);  // waitButton, back to the claim frame by its label
    EXPECT_EQ(movie->currentFrame(), 2);
    click(270, 20);  // waitButton is hidden on frame 2: the click lands on nothing
    EXPECT_EQ(movie->currentFrame(), 2);
    click(120, 20);  // a button without an action changes nothing
    EXPECT_EQ(movie->currentFrame(), 2);

    movie->gotoAndStop(1);
    click(70, 20);  // noThanksButton, by label
    EXPECT_EQ(movie->currentFrame(), 3);
}

TEST_F(MovieNodeTest, PlaysAtItsFrameRateWrapsAndStopsOnMarkedFrames) {
    json root = {
        {"kind", "movie"},
        {"frameRate", 4},
        {"frames", {{{"show", {"a"}}}, {{"show", {"b"}}}, {{"show", {"c"}}, {"label", "end"}}}},
        {"children",
         {{{"kind", "group"}, {"name", "a"}},
          {{"kind", "group"}, {"name", "b"}},
          {{"kind", "group"}, {"name", "c"}},
          {{"kind", "group"}, {"name", "always"}}}}};
    auto movie = load(root);
    EXPECT_TRUE(movie->isPlaying());
    // At 4 frames a second a frame lasts 250 ms. The first 200 ms stay on frame 1, 50 more
    // complete the step to 2, and 500 make two steps, to 3 and round to 1.
    stage->advanceTime(200);
    EXPECT_EQ(movie->currentFrame(), 1);
    stage->advanceTime(50);
    EXPECT_EQ(movie->currentFrame(), 2);
    stage->advanceTime(500);
    EXPECT_EQ(movie->currentFrame(), 1);  // wrapped after the last frame
    EXPECT_TRUE(movie->getChildByName("always")->visible());
    EXPECT_FALSE(movie->getChildByName("c")->visible());

    // A clock that jumps far ahead plays a bounded number of frames, not forever.
    stage->advanceTime(1e12);
    EXPECT_GE(movie->currentFrame(), 1);

    EXPECT_TRUE(movie->gotoAndStop("end"));
    // An unknown label returns false and leaves the movie on frame 3.
    EXPECT_FALSE(movie->gotoAndStop("nowhere"));
    EXPECT_EQ(movie->currentFrame(), 3);
    movie->gotoAndPlay(99);  // clamped to the last frame
    EXPECT_EQ(movie->currentFrame(), 3);

    // Off the stage nothing drives it.
    stage->removeChild(movie.get());
    // gotoAndPlay set the movie playing, and 1000 ms are four steps from frame 3, which would end
    // on 1. Still being on 3 shows that no time reached it.
    stage->advanceTime(1000);
    EXPECT_EQ(movie->currentFrame(), 3);
}

}  // namespace

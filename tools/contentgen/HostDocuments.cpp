#include "HostDocuments.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include "PanelKit.h"
#include "platform/classic/document/Bundle.h"

namespace contentgen {

namespace {

using namespace panel;
using platform::classic::document::Bundle;

/// A stage of the design size: 1024 x 600 in landscape, 600 x 1024 in portrait.
struct Stage {
    double w, h;
    bool portrait() const { return h > w; }
};
constexpr Stage kLandscape{1024, 600};
constexpr Stage kPortrait{600, 1024};

json document(const Stage& s, json root, double frameRate = 24) {
    return {{"format", "moss-lantern-document"},
            {"version", 1},
            {"width", int(s.w)},
            {"height", int(s.h)},
            {"frameRate", frameRate},
            {"root", std::move(root)}};
}

void save(const std::filesystem::path& file, const json& description) {
    std::string text = description.dump(1);
    auto bytes = Bundle::pack({{"document.json", std::vector<uint8_t>(text.begin(), text.end())}});
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

/// The children of a modal panel of w x h centred on the stage: the dimmed backdrop, the
/// card, then the content placed on the card. They stay direct children of the root, where
/// the host looks for named children and where frames show and hide them.
json modal(const Stage& s, double w, double h, const json& content) {
    double x = (s.w - w) / 2, y = (s.h - h) / 2;
    json out = {backdrop(s.w, s.h), card("panel", x, y, w, h)};
    for (json c : content) {
        c["x"] = c.value("x", 0.0) + x;
        c["y"] = c.value("y", 0.0) + y;
        out.push_back(std::move(c));
    }
    return out;
}

// --- Rewarded-video panels ---------------------------------------------------------------

/// A gift box drawn in shapes, about 120 wide.
json gift(double x, double y) {
    return group("gift",
                 {ellipse(-6, 96, 132, 26, solid("#000000", 0.3)),
                  rect(0, 40, 120, 70, gradient("#d9453c", "#8f1f1c"), 6, line("#5e1210", 2)),
                  rect(-8, 26, 136, 26, gradient("#ef5a4e", "#b02a24"), 6, line("#5e1210", 2)),
                  rect(50, 26, 20, 84, gradient("#ffe08a", "#c98e22")),
                  ellipse(22, 2, 40, 30, gradient("#ffe08a", "#c98e22")),
                  ellipse(58, 2, 40, 30, gradient("#ffe08a", "#c98e22"))},
                 x, y);
}

json optIn(const Stage& s) {
    bool p = s.portrait();
    double w = p ? 520 : 680, h = p ? 640 : 470;
    double bw = p ? 380 : 250, bh = 64;
    // Buttons side by side in landscape, one above the other in portrait.
    auto at = [&](int i) -> std::pair<double, double> {
        if (p)
            return {(w - bw) / 2, h - 190 + i * 84};
        return {w / 2 - bw - 14 + i * (bw + 28), h - 104};
    };
    auto [x0, y0] = at(0);
    auto [x1, y1] = at(1);
    double textTop = p ? 300 : 250;
    json content = {
        text("achievementText", "Free Reward!", 30, 26, w - 60, 70, 48, kGoldText, true),
        gift((w - 120) / 2, p ? 130 : 104),
        text("askText", "Watch a short video and earn a bonus reward?", 50, textTop, w - 100, 100,
             26, kCream),
        text("rewardText", "Watch the video to the end to collect 25 coins.", 50, textTop, w - 100,
             100, 26, kCream),
        text("declineText", "Are you sure? Your reward will be gone for good.", 50, textTop,
             w - 100, 100, 26, kCream),
        button("sureButton", "Sure!", x0, y0, bw, bh, kGo),
        button("noThanksButton", "No thanks", x1, y1, bw, bh, kStop),
        button("btn_claimReward", "Watch video", x0, y0, bw, bh, kGo),
        button("noThanksButton2", "No thanks", x1, y1, bw, bh, kStop),
        button("waitButton", "Wait, go back", x0, y0, bw, bh, kCalm),
        button("btn_cancel", "I'm sure", x1, y1, bw, bh, kStop)};
    json movie = {
        {"kind", "movie"},
        {"name", "brandOptIn"},
        {"frames",
         {{{"label", "ask"}, {"stop", true}, {"show", {"askText", "sureButton", "noThanksButton"}}},
          {{"label", "claim"},
           {"stop", true},
           {"show", {"rewardText", "btn_claimReward", "noThanksButton2"}}},
          {{"label", "decline"},
           {"stop", true},
           {"show", {"declineText", "waitButton", "btn_cancel"}}}}},
        {"actions",
         {{{"button", "sureButton"}, {"gotoAndStop", 2}},
          {{"button", "noThanksButton"}, {"gotoAndStop", 3}},
          {{"button", "noThanksButton2"}, {"gotoAndStop", 3}},
          {{"button", "waitButton"}, {"gotoAndStop", 2}}}},
        {"children", modal(s, w, h, content)}};
    return document(s, movie);
}

json rewardSuccess(const Stage& s) {
    bool p = s.portrait();
    double w = p ? 520 : 620, h = p ? 560 : 400;
    json coins = group("coins", {coin(0, 20, 70), coin(60, 0, 80), coin(130, 20, 70)},
                       (w - 200) / 2, p ? 120 : 105);
    json content = {
        text("achievementText", "Well done!", 30, 26, w - 60, 70, 50, kGoldText, true), coins,
        text("finalRewardText", "You earned 25 coins. Spend them on hints!", 50, p ? 260 : 205,
             w - 100, 90, 26, kCream),
        button("btn_closeConfirmation", "Collect", (w - 260) / 2, h - 100, 260, 64, kGold)};
    return document(s, group("rewardSuccess", modal(s, w, h, content)));
}

json rewardFailure(const Stage& s) {
    bool p = s.portrait();
    double w = p ? 520 : 620, h = p ? 520 : 380;
    // A little cloud with a rain line: nothing to watch right now.
    json cloud = group("cloud",
                       {ellipse(0, 30, 80, 60, gradient("#c9d6e0", "#8a9caa")),
                        ellipse(40, 0, 90, 80, gradient("#dfe8ef", "#9aacba")),
                        ellipse(100, 30, 70, 56, gradient("#c9d6e0", "#8a9caa")),
                        rect(50, 96, 6, 22, solid("#7aa6c9", 0.9), 3),
                        rect(86, 104, 6, 22, solid("#7aa6c9", 0.9), 3),
                        rect(122, 96, 6, 22, solid("#7aa6c9", 0.9), 3)},
                       (w - 170) / 2, p ? 110 : 96);
    json content = {
        text("achievementText", "Oh no!", 30, 26, w - 60, 70, 50, kGoldText, true), cloud,
        text("failureText", "No video is ready right now. Please try again a little later.", 50,
             p ? 270 : 222, w - 100, 90, 24, kCream),
        button("btn_closeFailure", "OK", (w - 220) / 2, h - 96, 220, 62, kCalm)};
    return document(s, group("rewardFailure", modal(s, w, h, content)));
}

// --- Newsletter panel ---------------------------------------------------------------------

json envelope(double x, double y) {
    return group("envelope",
                 {rect(0, 0, 180, 120, gradient("#fbf4e2", "#e5d6b0"), 8, line("#9c8452", 2)),
                  {{"kind", "shape"},
                   {"shape", "rect"},
                   {"x", 90},
                   {"y", -30},
                   {"width", 90},
                   {"height", 90},
                   {"rotation", 45},
                   {"fill", gradient("#efe2bf", "#d8c48f")},
                   {"line", line("#9c8452", 2)}},
                  ellipse(72, 46, 36, 36, radial("#e0584a", "#9c231c"))},
                 x, y);
}

json newsletter(const Stage& s) {
    bool p = s.portrait();
    double w = p ? 540 : 760, h = p ? 700 : 460;
    double bw = p ? 400 : 270;
    json content = {
        text("title", "Never miss a new game", 30, 26, w - 60, 70, 46, kGoldText, true),
        envelope((w - 180) / 2, p ? 140 : 120),
        text("body",
             "Join the Moss Lantern newsletter for new hidden-object adventures, "
             "sneak peeks and gifts.",
             50, p ? 310 : 268, w - 100, 110, 24, kCream),
        button("btn_signUp", "Sign me up!", p ? (w - bw) / 2 : w / 2 - bw - 14,
               p ? h - 200 : h - 100, bw, 64, kGo),
        button("btn_noThanks", "Not now", p ? (w - bw) / 2 : w / 2 + 14, h - 100, bw, 64, kStop)};
    return document(s, group("newsletterSignUp", modal(s, w, h, content)));
}

// --- Splash -------------------------------------------------------------------------------

/// The studio's splash: a lantern whose glow swells and settles, 12 frames a second.
json splash() {
    const Stage s{640, 360};
    json children = {rect(0, 0, s.w, s.h, radial("#173b39", "#050e0e")),
                     text("studio", "Moss Lantern Studio", 0, 250, s.w, 60, 40, kGoldText, true),
                     text("presents", "presents", 0, 304, s.w, 30, 18, kCream)};
    const int kGlows = 6;
    for (int i = 1; i <= kGlows; ++i) {
        double r = 60 + i * 16;
        children.push_back(ellipse(s.w / 2 - r, 140 - r, 2 * r, 2 * r,
                                   radial("#ffd36b", "#ffd36b", 0.12 + 0.05 * i, 0)));
        children.back()["name"] = "glow_" + std::to_string(i);
    }
    json lantern =
        group("lantern",
              {rect(36, 0, 28, 14, gradient("#e2bd62", "#8a6418"), 4),
               rect(10, 14, 80, 14, gradient("#e2bd62", "#8a6418"), 6),
               rect(18, 28, 64, 100, radial("#fff4c2", "#f0a030"), 10, line("#6b4a10", 3)),
               rect(46, 28, 8, 100, solid("#6b4a10", 0.8)),
               rect(10, 128, 80, 14, gradient("#e2bd62", "#8a6418"), 6),
               ellipse(30, 50, 40, 50, radial("#ffffff", "#ffe08a", 0.9, 0))},
              s.w / 2 - 50, 70);
    children.push_back(lantern);
    json frames = json::array();
    const int kFrames = 12;
    for (int f = 0; f < kFrames; ++f) {
        int glow = f < kGlows ? f + 1 : kFrames - f;  // swells, then settles
        frames.push_back({{"show", {"glow_" + std::to_string(glow)}}});
    }
    frames.back()["label"] = "settled";
    json movie = {
        {"kind", "movie"}, {"name", "splash"}, {"frames", frames}, {"children", children}};
    return document(s, movie, 12);
}

// --- Launcher -----------------------------------------------------------------------------

/// A game's cover: a moonlit scene in shapes.
json cover(double w, double h) {
    return group("cover",
                 {rect(0, 0, w, h, gradient("#1b3550", "#5a4a6e"), 14),
                  ellipse(w * 0.64, h * 0.12, 54, 54, radial("#fff8d8", "#f0d890")),
                  ellipse(8, h * 0.5, w * 0.62, h * 0.42, gradient("#2e5a3c", "#17301f")),
                  ellipse(w * 0.34, h * 0.56, w * 0.6, h * 0.38, gradient("#3d7048", "#1d3b26")),
                  rect(0, h * 0.74, w, h * 0.26, gradient("#23432c", "#132619"), 14),
                  rect(w * 0.42, h * 0.42, 36, 48, gradient("#e2bd62", "#8a6418"), 5),
                  ellipse(w * 0.42 + 6, h * 0.42 + 10, 24, 28, radial("#fff4c2", "#f0a030"))});
}

/// A game's card: the cover and the title; its button stands beside it on the page.
json gameCard(const std::string& name, const std::string& title, double x, double y) {
    json c = card(name, x, y, 280, 380);
    c["children"].push_back(group("", {cover(240, 200)}, 20, 20));
    c["children"].push_back(text("", title, 10, 230, 260, 50, 32, kGoldText, true));
    return c;
}

// The launcher walks its root's first child and the visible page; every named part stands
// directly in one of them. A launcher build ships the layout of its orientation.
json launcher(const Stage& s) {
    const bool p = s.portrait();
    json stars = json::array();
    for (int i = 0; i < 28; ++i) {
        double x = (i * 347) % int(s.w - 24) + 12, y = (i * 131) % 150 + 8, r = 2 + (i % 3);
        stars.push_back(ellipse(x, y, r, r, solid("#fff3c0", 0.35 + 0.2 * (i % 3))));
    }
    // The games side by side; the advert beside them in landscape, under them in portrait.
    const double secondCard = p ? 306 : 350, cardsX = p ? 14 : 40;
    const double adX = p ? (s.w - 324) / 2 : 668, adY = p ? 520 : 110;
    json page1 = group(
        "page_1",
        {gameCard("card_hidden", "Hidden Objects", cardsX, 110),
         button("btn_loadgame_game", "Play", cardsX + 40, 406, 200, 60, kGo),
         gameCard("card_puzzles", "Puzzle Games", secondCard, 110),
         button("btn_moregamescategory_puzzle", "Browse", secondCard + 40, 406, 200, 60, kCalm),
         card("adFrame", adX, adY, 324, 300, kPanel, 14),
         text("adSpace", "Advertisement", adX, adY + 136, 324, 30, 18, "#6f8f86"),
         text("adLabel", "Sponsored", adX, adY + 310, 324, 30, 16, kCream),
         group("content_ad300x250_launcher", {}, adX + 12, adY + 25),
         group("event_reportGameState_mainMenu")});
    // The news: a frame, its title and the web view's slot, with the way back above it.
    const double newsX = p ? 20 : 120, newsW = s.w - 2 * newsX, newsH = p ? 660 : 396;
    json page2 = group(
        "page_2",
        {card("newsFrame", newsX, 104, newsW, newsH, kPanel, 18),
         text("newsTitle", "News from the studio", newsX, 118, newsW, 50, 34, kGoldText, true),
         rect(newsX + 30, 176, newsW - 60, newsH - 96, solid("#081615", 0.7), 10),
         group("content_webview_news", {rect(0, 0, newsW - 60, newsH - 96, solid("#000000", 0))},
               newsX + 30, 176),
         button("btn_showpage_1", "Back", 24, p ? 790 : 22, 130, 52, kCalm)});
    page2["visible"] = false;
    // The bottom bar: the name, the device id and the buttons in one row in landscape, the
    // name above the buttons in portrait.
    const double barH = p ? 150 : 88, bar = s.h - barH;
    const double nameW = p ? s.w - 48 : 330, rowY = p ? bar + 84 : bar + 18;
    json name = text("txt_playerName", "Welcome Player", 34, bar + 32, nameW - 20, 34, 22, kCream,
                     false, "left");
    name["input"] = true;
    name["maxChars"] = 24;
    name["wordWrap"] = false;
    json deviceId = text("txt_deviceId", "", p ? 24 : 370, p ? rowY + 14 : bar + 34, p ? 210 : 250,
                         30, 14, kCream, false, "left");
    deviceId["visible"] = false;
    json content = group(
        "launcherContent",
        {rect(0, 0, s.w, s.h, gradient("#14302f", "#050d0d")), group("stars", stars),
         text("title", "Moss Lantern Games", 0, 14, s.w, 80, p ? 44 : 56, kGoldText, true), page1,
         page2, rect(0, bar, s.w, barH, gradient("#0e2624", "#061211", 0.0, 0.95)),
         rect(24, bar + 22, nameW, 50, solid("#000000", 0.35), 25, line("#e2bd62", 1.5, 0.6)), name,
         deviceId, button("btn_showpage_2", "News", p ? 240 : 630, rowY, p ? 140 : 150, 56, kCalm),
         button("btn_moregames_all", "More games", p ? 392 : 790, rowY, p ? 184 : 200, 56, kGold),
         button("btn_quit", "X", s.w - 64, 16, 48, 48, kStop)});
    return document(s, group("combopicker", {content}));
}

}  // namespace

void HostDocuments::write(const std::filesystem::path& appDir) {
    save(appDir / "combopicker.clip", launcher(kLandscape));
    save(appDir / "combopicker-p.clip", launcher(kPortrait));
    save(appDir / "qmSplashAnim.dat", splash());
    for (auto [suffix, stage] : {std::pair{"-l", kLandscape}, std::pair{"-p", kPortrait}}) {
        std::string end = std::string(suffix) + ".clip";
        save(appDir / ("brandOptIn" + end), optIn(stage));
        save(appDir / ("rewardSuccess" + end), rewardSuccess(stage));
        save(appDir / ("rewardFailure" + end), rewardFailure(stage));
        save(appDir / ("newsletterSignUp" + end), newsletter(stage));
    }
}

}  // namespace contentgen

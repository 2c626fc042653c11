/*
 * Builds the overlay bundles: pictures are painted with cairo and encoded as PNG bytes, menus are
 * put together as XML strings, and save packs the entries into one .clip file per overlay. The XML
 * refers to pictures by file name and to menus by id. Repeated layouts come from toggleMenu,
 * plateButton and dialogXml. None of the XML builders escapes what it is given, so texts and
 * actions must already be fit for a double-quoted attribute. In an action, semicolons part the
 * commands and commas part a command's arguments.
 */
#include "OverlayBundles.h"

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Canvas.h"
#include "GlyphLibrary.h"
#include "Paint.h"
#include "platform/classic/document/Bundle.h"

namespace contentgen {

namespace {

using platform::classic::document::Bundle;

/// The banner: drifting smoke over a dusky band, 319 x 120.
std::vector<uint8_t> smoke() {
    Canvas c(319, 120);
    cairo_t* cr = c.cr();
    paint::roundedRect(cr, 0, 0, 319, 120, 18);
    // The clip keeps the gradient and the puffs, which may reach past the edges, inside the
    // rounded card.
    cairo_clip(cr);
    paint::verticalGradient(cr, 0, 0, 319, 120, 0x3b4a52, 0x171d22);
    // A fixed seed gives the same smoke on every run. The draws follow a set order, x, y, r and
    // then the opacity, so adding or moving one changes the puffs that come after it.
    Rng rng(7);
    for (int i = 0; i < 46; ++i) {
        double x = rng.range(0, 319), y = rng.range(20, 120), r = rng.range(14, 40);
        cairo_pattern_t* puff = cairo_pattern_create_radial(x, y, 0, x, y, r);
        paint::stop(puff, 0, 0xdde6ea, rng.range(0.10, 0.22));
        paint::stop(puff, 1, 0xdde6ea, 0);
        cairo_set_source(cr, puff);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(puff);
    }
    cairo_reset_clip(cr);
    paint::rgb(cr, 0xe2bd62, 0.8);
    cairo_set_line_width(cr, 2);
    paint::roundedRect(cr, 1, 1, 317, 118, 17);
    cairo_stroke(cr);
    return c.pngBytes();
}

/// A face on a lantern-glow tile, 103 x 120.
std::vector<uint8_t> face(const GlyphLibrary& glyphs, const std::string& emoji, unsigned glow) {
    Canvas c(103, 120);
    cairo_t* cr = c.cr();
    // The glow fades from radius 4 to nothing at 56. cairo_paint then covers the whole tile, and
    // beyond 56 the last stop's zero opacity carries on, which leaves the corners empty.
    cairo_pattern_t* g = cairo_pattern_create_radial(51, 58, 4, 51, 58, 56);
    paint::stop(g, 0, glow, 0.9);
    paint::stop(g, 1, glow, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    auto picture = glyphs.emoji(emoji, 78);
    // Centred by the picture's own size rather than the 78 asked for; one that is 78 wide starts
    // at x 12.5.
    double x = (103 - picture->width()) / 2.0, y = (120 - picture->height()) / 2.0;
    cairo_set_source_surface(cr, picture->surface(), x, y);
    cairo_paint(cr);
    return c.pngBytes();
}

/// A round red close button with a white cross, 50 x 50.
std::vector<uint8_t> closeButton() {
    Canvas c(50, 50);
    cairo_t* cr = c.cr();
    paint::softShadow(cr, 25, 27, 23, 23, 0.4);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 3, 0, 47);
    paint::stop(g, 0, 0xe8705a);
    paint::stop(g, 1, 0x9c2a1e);
    cairo_set_source(cr, g);
    cairo_arc(cr, 25, 25, 21, 0, 2 * M_PI);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::rgb(cr, 0xf7edd2);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 17, 17);
    cairo_line_to(cr, 33, 33);
    cairo_move_to(cr, 33, 17);
    cairo_line_to(cr, 17, 33);
    cairo_stroke(cr);
    return c.pngBytes();
}

/// One toggle menu of a notification overlay: the dark panel, banner, face, question,
/// answer, hint, a button over everything and, when asked, the close button.
std::string toggleMenu(const std::string& id, const std::string& faceFile,
                       const std::string& question, int questionSize, const std::string& answer,
                       const std::string& action, const std::string& close, int x0) {
    // Shifts every x in the menu by x0: the face at 340 lands at 495 when x0 is 155. The y values
    // are fixed, so a menu can be moved sideways only.
    auto at = [x0](int x) { return std::to_string(x0 + x); };
    std::string m = "  <menu id=\"" + id + "\" name=\"" + id + "\">\n";
    m += "    <item type=\"static\" medium=\"rectFilled\" x=\"" + at(0) +
         "\" y=\"0\" width=\"450\" height=\"135\" color=\"0x000000\" alpha=\".8\" "
         "action=\"showMenu,root\"/>\n";
    m += "    <item type=\"static\" medium=\"bitmap\" source=\"smallSmoke.png\" x=\"" + at(8) +
         "\" y=\"8\"/>\n";
    m += "    <item type=\"static\" medium=\"bitmap\" source=\"" + faceFile + "\" x=\"" + at(340) +
         "\" y=\"8\"/>\n";
    m += "    <item type=\"static\" medium=\"text\" x=\"" + at(14) +
         "\" y=\"12\" width=\"310\" height=\"44\" fontsize=\"" + std::to_string(questionSize) +
         "\" color=\"0x000000\" align=\"center\" text=\"" + question + "\"/>\n";
    m += "    <item type=\"static\" medium=\"text\" x=\"" + at(14) +
         "\" y=\"52\" width=\"310\" height=\"58\" fontsize=\"50\" color=\"0x000000\" "
         "align=\"center\" text=\"" +
         answer + "\"/>\n";
    m += "    <item type=\"static\" medium=\"text\" x=\"" + at(14) +
         "\" y=\"108\" width=\"310\" height=\"20\" fontsize=\"15\" color=\"0xFFFFFF\" "
         "align=\"center\" text=\"Tap to toggle\"/>\n";
    m += "    <item type=\"button\" medium=\"rect\" x=\"" + at(0) +
         "\" y=\"0\" width=\"450\" height=\"135\" action=\"" + action + "\"/>\n";
    // An empty close action means no close button, and then the menu does not refer to
    // closeButton.png. Otherwise the button is written last, after the panel-wide one whose
    // right-hand end it overlaps from x 400.
    if (!close.empty())
        m += "    <item type=\"button\" medium=\"bitmap\" source=\"closeButton.png\" x=\"" +
             at(400) + "\" y=\"0\" action=\"" + close + "\"/>\n";
    return m + "  </menu>\n";
}

// The two menus form a loop. With the variable true, menu 101 opens with "Yes!"; its button shows
// 102 and sets the variable to false, and the button of 102 does the reverse. Each action needs
// both commands, or the answer on show and the stored value would part. The names in braces are
// written out as they stand.
std::string notifyDynamicXml() {
    // The doubled backslash puts a backslash and the letter n into the file, not a real line
    // break, which an XML parser would turn into a space inside an attribute.
    const std::string q = "Receive notifications when we\\nrelease new {channelName} games?";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<promotion>\n"
           "  <config type=\"overlay\" visibleOn=\"game_end,main_menu\" width=\"450\" "
           "height=\"135\" alignX=\"right\" alignY=\"top\">\n"
           "    <background type=\"none\"/>\n"
           "    <initialMenu type=\"determinedByVariable\" varName=\"{notifyChannel}\" "
           "ifTrue=\"101\" ifFalse=\"102\"/>\n  </config>\n" +
           toggleMenu("101", "smallHappy.png", q, 15, "Yes!",
                      "showMenu,102;setVar,{notifyChannel},false", "closeOverlay,notifyDynamic",
                      0) +
           toggleMenu("102", "smallSad.png", q, 15, "No",
                      "showMenu,101;setVar,{notifyChannel},true", "closeOverlay,notifyDynamic", 0) +
           "</promotion>\n";
}

// The same loop as in notifyDynamicXml, but on a variable named without braces. The config sets no
// size or alignment here; the menus carry an offset of 155 instead and span x 155 to 605.
std::string notifyHiddenObjectXml() {
    const std::string q = "Receive notifications when we\\nrelease new hidden object games?";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<promotion>\n"
           "  <config type=\"overlay\" visibleOn=\"game_end,main_menu\">\n"
           "    <background type=\"none\"/>\n"
           "    <initialMenu type=\"determinedByVariable\" varName=\"notifyHiddenObject\" "
           "ifTrue=\"101\" ifFalse=\"102\"/>\n  </config>\n" +
           toggleMenu("101", "smallHappy.png", q, 16, "Yes!",
                      "showMenu,102;setVar,notifyHiddenObject,false", "", 155) +
           toggleMenu("102", "smallSad.png", q, 16, "No",
                      "showMenu,101;setVar,notifyHiddenObject,true", "", 155) +
           "</promotion>\n";
}

// There is one menu, named root, and no initialMenu, since nothing has to be chosen. The whole
// panel is a single button, and no close button goes with it.
std::string quickLaunchXml() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<promotion>\n"
           "  <config type=\"overlay\" visibleOn=\"showQuickLaunchSettingsOverlay\" "
           "width=\"450\" height=\"135\" alignX=\"right\" alignY=\"top\">\n"
           "    <background type=\"none\"/>\n  </config>\n"
           "  <menu id=\"root\" name=\"root\">\n"
           "    <item type=\"static\" medium=\"rectFilled\" x=\"0\" y=\"0\" width=\"450\" "
           "height=\"135\" color=\"0x000000\" alpha=\".8\"/>\n"
           "    <item type=\"static\" medium=\"bitmap\" source=\"smallSmoke.png\" x=\"8\" "
           "y=\"8\"/>\n"
           "    <item type=\"static\" medium=\"bitmap\" source=\"smallHappy.png\" x=\"340\" "
           "y=\"8\"/>\n"
           "    <item type=\"static\" medium=\"text\" x=\"14\" y=\"20\" width=\"310\" "
           "height=\"96\" fontsize=\"20\" color=\"0x000000\" align=\"center\" "
           "text=\"Tap here to adjust how Glimmerfold will appear on your lock screen.\"/>\n"
           "    <item type=\"button\" medium=\"rect\" x=\"0\" y=\"0\" width=\"450\" "
           "height=\"135\" action=\"showQuickLaunchSettings\"/>\n"
           "  </menu>\n</promotion>\n";
}

/// A plain button: a gold plate, its label and a clickable area over both, named for the
/// scenarios that press it.
std::string plateButton(int x, int y, int w, const std::string& label, const std::string& action,
                        const std::string& name) {
    // Plate, label and clickable area share these two strings, so they cannot drift apart. The
    // height is fixed at 46: a button at y 236 ends at 282, above the dialog's lower border, which
    // starts at 297.
    const std::string at = "x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"";
    const std::string size = "width=\"" + std::to_string(w) + "\" height=\"46\"";
    return "    <item type=\"static\" medium=\"rectFilled\" " + at + " " + size +
           " color=\"0xE2BD62\"/>\n"
           "    <item type=\"static\" medium=\"text\" " +
           at + " " + size + " fontsize=\"22\" color=\"0x14282A\" align=\"center\" text=\"" +
           label +
           "\"/>\n"
           "    <item type=\"button\" medium=\"rect\" " +
           at + " " + size + " name=\"" + name + "\" action=\"" + action + "\"/>\n";
}

/// A modal panel in the middle of the stage over a dimmed game: a title, a text and the
/// buttons, shown at one location. It stays up until one of its buttons closes it, whatever
/// the game reports meanwhile.
std::string dialogXml(const std::string& location, const std::string& title,
                      const std::string& text, const std::string& buttons) {
    // The border comes from two rectangles: the dark one is inset by 3 on each side, 434 by 294
    // within 440 by 300, and leaves a gold edge. The text field ends at y 220, so buttons placed
    // at 236 clear it. The buttons argument is ready-made markup that goes in unchanged, one or
    // more plateButton results joined together.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<promotion>\n"
           "  <config type=\"overlay\" visibleOn=\"" +
           location +
           "\" width=\"440\" height=\"300\" alignX=\"center\" alignY=\"center\" "
           "layerPosition=\"99\" autoHide=\"false\">\n"
           "    <background type=\"black\" alpha=\".5\"/>\n  </config>\n"
           "  <menu id=\"root\" name=\"root\">\n"
           "    <item type=\"static\" medium=\"rectFilled\" width=\"440\" height=\"300\" "
           "color=\"0xE2BD62\"/>\n"
           "    <item type=\"static\" medium=\"rectFilled\" x=\"3\" y=\"3\" width=\"434\" "
           "height=\"294\" color=\"0x14282A\"/>\n"
           "    <item type=\"static\" medium=\"text\" x=\"20\" y=\"14\" width=\"400\" "
           "height=\"34\" fontsize=\"24\" color=\"0xE2BD62\" align=\"center\" text=\"" +
           title +
           "\"/>\n"
           "    <item type=\"static\" medium=\"text\" x=\"24\" y=\"56\" width=\"392\" "
           "height=\"164\" fontsize=\"17\" color=\"0xF7EDD2\" align=\"center\" text=\"" +
           text + "\"/>\n" + buttons + "  </menu>\n</promotion>\n";
}

/// The desktop build's stand-in for adverts, leaderboards and scores: the test text the
/// host put into the variable testingMessage.
std::string testMessageXml() {
    // The button is centred: 150 plus half of 140 is 220, the middle of a panel 440 wide. The name
    // after "close" is the same as the bundle's.
    return dialogXml("message", "Desktop test", "{testingMessage}",
                     plateButton(150, 236, 140, "OK", "close,testMessage", "testMessageOk"));
}

/// The test rewarded network's video: the tester picks how it ends.
std::string rewardedVideoTestXml() {
    // Both buttons name their result before the command that closes the panel, so either choice
    // carries an outcome with it. They take x 30 to 210 and 230 to 410, which leaves 30 free at
    // both sides.
    return dialogXml(
        "rewardedVideoTesting", "Test rewarded video",
        "No ad network plays here. How does the video end?",
        plateButton(30, 236, 180, "Watched", "rewardedVideoSuccess;close,rewardedVideoTest",
                    "rewardedVideoWatched") +
            plateButton(230, 236, 180, "Skipped", "rewardedVideoFail;close,rewardedVideoTest",
                        "rewardedVideoSkipped"));
}

/// A cross-promotion of the studio's other game in the main menu's top-right corner, where
/// the notification toggle waits under it: the panel opens the game's store page, the close
/// button puts it away.
std::string crossPromoXml() {
    // The store button spans the whole panel; the close button, written after it, lies over its
    // right-hand end from x 400.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<promotion>\n"
           "  <config type=\"overlay\" visibleOn=\"main_menu\" width=\"450\" "
           "height=\"135\" alignX=\"right\" alignY=\"top\">\n"
           "    <background type=\"none\"/>\n  </config>\n"
           "  <menu id=\"root\" name=\"root\">\n"
           "    <item type=\"static\" medium=\"rectFilled\" width=\"450\" height=\"135\" "
           "color=\"0x000000\" alpha=\".85\"/>\n"
           "    <item type=\"static\" medium=\"bitmap\" source=\"smallSmoke.png\" x=\"8\" "
           "y=\"8\"/>\n"
           "    <item type=\"static\" medium=\"bitmap\" source=\"smallHappy.png\" x=\"340\" "
           "y=\"8\"/>\n"
           "    <item type=\"static\" medium=\"text\" x=\"14\" y=\"16\" width=\"310\" "
           "height=\"40\" fontsize=\"28\" color=\"0xE2BD62\" align=\"center\" "
           "text=\"Fern Hollow\"/>\n"
           "    <item type=\"static\" medium=\"text\" x=\"14\" y=\"60\" width=\"310\" "
           "height=\"54\" fontsize=\"16\" color=\"0xFFFFFF\" align=\"center\" "
           "text=\"Our new hidden object game.\\nTap to get it free!\"/>\n"
           "    <item type=\"button\" medium=\"rect\" width=\"450\" height=\"135\" "
           "action=\"openApp,com.tembrik.fernhollow\"/>\n"
           "    <item type=\"button\" medium=\"bitmap\" source=\"closeButton.png\" x=\"400\" "
           "y=\"0\" name=\"closeCrossPromo\" action=\"close,crossPromo\"/>\n"
           "  </menu>\n</promotion>\n";
}

// Takes the bytes by value, so a named picture is copied and can go into several bundles, while a
// temporary is moved in.
Bundle::Entry file(const std::string& name, std::vector<uint8_t> bytes) {
    return {name, std::move(bytes)};
}

// Copies the text byte for byte without a terminating zero, so the entry is as long as the text.
Bundle::Entry file(const std::string& name, const std::string& text) {
    return {name, std::vector<uint8_t>(text.begin(), text.end())};
}

void save(const std::filesystem::path& path, const std::vector<Bundle::Entry>& entries) {
    auto bytes = Bundle::pack(entries);
    // Replaces an older file of that name. The folder has to be there already, since a stream does
    // not create one.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A failed open leaves the stream in a failed state and the write then does nothing, so this
    // one test catches it as well as a refused write. The exception also ends
    // OverlayBundles::write, and the bundles after this one are not written.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void OverlayBundles::write(const std::filesystem::path& appDir) const {
    // Painted once here and copied into the bundles that use them.
    auto banner = smoke();
    auto happy = face(glyphs_, "😊", 0xffd36b);
    auto sad = face(glyphs_, "😟", 0x9fb8d0);
    // Each bundle lists its assets in the order the overlays' files register them.
    save(appDir / "notifyDynamic.clip",
         {file("smallSmoke.png", banner), file("smallHappy.png", happy), file("smallSad.png", sad),
          file("closeButton.png", closeButton()), file("notifyDynamic.xml", notifyDynamicXml())});
    save(appDir / "notifyHiddenObject.clip",
         {file("notifyHiddenObject.xml", notifyHiddenObjectXml()), file("smallHappy.png", happy),
          file("smallSad.png", sad), file("smallSmoke.png", banner)});
    save(appDir / "quickLaunch.clip",
         {file("quickLaunch.xml", quickLaunchXml()), file("smallHappy.png", happy),
          file("smallSad.png", sad), file("smallSmoke.png", banner)});
    // The pack's own overlays: the desktop build's test panels and a cross-promotion.
    save(appDir / "testMessage.clip", {file("testMessage.xml", testMessageXml())});
    save(appDir / "rewardedVideoTest.clip",
         {file("rewardedVideoTest.xml", rewardedVideoTestXml())});
    save(appDir / "crossPromo.clip",
         {file("crossPromo.xml", crossPromoXml()), file("smallHappy.png", happy),
          file("closeButton.png", closeButton())});
}

}  // namespace contentgen

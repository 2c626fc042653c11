/*
 * Builds a bar along the bottom edge of the stage in layers: a plain quad, a gradient, one picture
 * holding the caption texts, the mode icons and an options button. The constructor does all the
 * work in that order, and every measure is a share of the bar's width or height, so the bar scales
 * with the screen. After that the only activity is the button, which calls back into the map.
 */
#include "game/hidden_objects/screens/map/MapLegend.h"

#include <cmath>
#include <string>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/screens/map/Map.h"
#include "game/hidden_objects/screens/map/MapPictures.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "game/hidden_objects/utils/DrawUtils.h"
#include "game/hidden_objects/utils/Garbage.h"
#include "platform/classic/Canvas.h"
#include "platform/classic/TextBox.h"
#include "platform/gpu/display/Quad.h"

namespace hidden_objects::screens::map {

namespace {

constexpr uint32_t kBarColor = 0x082D34;
constexpr uint32_t kTopColor = 0xA6E3F7;
constexpr uint32_t kBottomColor = 0x54BABD;
constexpr double kStripShare = 0.1;
constexpr double kRowShare = 0.4;
constexpr double kFontShare = 0.65;
constexpr double kTextBoxShare = 0.8;
constexpr double kIconShare = 0.8;
constexpr double kCaptionTop = 0.15;
constexpr double kOptionsShare = 0.8;
constexpr double kOptionsCentre = 0.55;
constexpr double kTesterStageHeight = 1024;

struct Caption {
    const char* text;
    const char* icon;
};
constexpr Caption kCaptions[] = {
    {"Picture", "modes/picture"},     {"Timed", "modes/timed"},
    {"Random", "modes/random"},       {"Silhouette", "modes/silhouette"},
    {"Challenge", "modes/challenge"}, {"Word", "modes/word"},
};
constexpr int kColumns = 3;

double stageHeight() {
    // Inside the tester the stage height is fixed, whatever the engine reports; 800 serves only
    // when there is no engine.
    if (Root::inst && Root::inst->gameInsideTester)
        return kTesterStageHeight;
    return Engine::inst ? Engine::inst->hei : 800;
}

}  // namespace

int MapLegend::legendHeight(double screenWidth) {
    // The cast drops the fraction: a width of 480 gives a height of 69.
    return int(screenWidth / WIDTH_OVER_HEIGHT);
}

// The map is kept as a plain reference, so it must outlive the legend for as long as the options
// button can be triggered.
MapLegend::MapLegend(Map& map) : map_(map) {
    setName("legend");
    const double w = Engine::inst ? Engine::inst->wid : 480;
    const double h = legendHeight(w);
    setY(stageHeight() - h);
    addChild(std::make_shared<platform::gpu::Quad>(w, h, kBarColor));
    auto gradient = utils::DrawUtils::createGgradBackground(w, int(h * (1 - kStripShare)),
                                                            kTopColor, kBottomColor);
    gradient->setY(kStripShare * h);
    addChild(gradient);
    addCaptions(w, h);
    addOptions(w, h);
}

MapLegend::~MapLegend() = default;

void MapLegend::addCaptions(double w, double h) {
    using namespace platform::classic;
    const double r = kRowShare * h;
    // Each column gives up one row height, so the three together leave 1.2 bar heights free on the
    // right for the options button. At width 480 and height 69, r is 27.6 and c is 132.4.
    const double c = w / kColumns - r;
    // The captions never change: drawn once into one picture.
    Canvas canvas(std::max(1, int(std::ceil(w))), std::max(1, int(std::ceil(h))), true, 0);
    text::TextStyle style;
    style.font = Config::getInstance().smallFontName;
    style.size = kFontShare * r;
    style.color = 0x000000;
    style.bold = true;
    style.italic = true;
    style.align = text::TextAlign::Left;
    for (int i = 0; i < int(std::size(kCaptions)); ++i) {
        const int column = i % kColumns;
        const int row = i / kColumns;
        const double x = column * c + r;
        const double y = kCaptionTop * h + row * r;
        TextBox box;
        box.setDefaultStyle(style);
        box.setSize(kTextBoxShare * c, r);
        box.setText(kCaptions[i].text);
        // The text height leaves out the box's gutters, so both are added before the rest of the
        // row is halved.
        const double centred = y + (r - box.textHeight() - 2 * TextBox::GUTTER) / 2;
        canvas.draw(box, Matrix::make(1, 1, 0, x, centred));
        auto icon = mapPicture(kCaptions[i].icon);
        // A missing icon costs only the icon, as its text is already on the canvas.
        if (!icon)
            continue;
        icon->setWidth(kIconShare * r);
        icon->setHeight(kIconShare * r);
        icon->setX(column * c);
        icon->setY(int(y + (r - kIconShare * r) / 2));
        icon->setTouchable(false);
        addChild(icon);
    }
    auto texture = platform::gpu::Texture::fromPixelBuffer(canvas.pixels());
    utils::Garbage::add(texture);
    auto captions = std::make_shared<platform::gpu::Image>(texture);
    captions->setName("legendCaptions");
    captions->setTouchable(false);
    // The quad and the gradient hold indices 0 and 1, so index 2 puts the texts above them and
    // below the icons added in the loop. Another child added before addCaptions would shift this.
    addChildAt(captions, 2);
}

void MapLegend::addOptions(double w, double h) {
    auto texture = Root::assets ? Root::assets->getTexture("button-options") : nullptr;
    // Without the texture options_ stays null, and optionsButton() returns null too.
    if (!texture) {
        utils::qmtrace("Map: no picture button-options; the legend has no options button");
        return;
    }
    options_ = std::make_shared<platform::gpu::ui::Button>(texture);
    options_->setName("mapOptions");
    const double side = kOptionsShare * h;
    options_->setWidth(side);
    options_->setHeight(side);
    options_->setX(w - kOptionsCentre * h - side / 2);
    options_->setY(kOptionsCentre * h - side / 2);
    options_->addEventListener(platform::gpu::ui::Button::TRIGGERED, [this](auto&) {
        utils::log("Click Campaign Settings");
        map_.showSettings();
    });
    addChild(options_);
}

}  // namespace hidden_objects::screens::map

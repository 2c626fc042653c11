// A one-screen tour of the GPU display: atlas images, a nine-slice panel, a clipped
// container, a turned 3D container, a particle effect and a frame clip, each in a labelled
// cell. It reads the content pack of the application folder; what is missing there is
// logged and drawn as a stand-in.

#include <cstdio>
#include <memory>
#include <string>

#include "platform/classic/Canvas.h"
#include "platform/classic/TextBox.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/gpu/anim/FrameClip.h"
#include "platform/gpu/display/Container3D.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/NineSliceImage.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/particles/ParticleDisplay.h"
#include "platform/gpu/render/GlRenderBackend.h"
#include "platform/gpu/texture/TextureAtlas.h"
#include "platform/media/ImageDecoder.h"
#include "platform/runtime/AppShell.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Files.h"

namespace {

using namespace platform::gpu;
using platform::gpu::particles::EmitterDescription;
using platform::gpu::particles::ParticleDisplay;
using platform::runtime::Log;

constexpr double kCellWidth = 222;
constexpr double kCellHeight = 230;
constexpr double kLabelHeight = 34;
constexpr uint32_t kLabelColour = 0xf3e9c6;

/// A texture of a PNG of the application folder, or a magenta stand-in when it cannot be read.
std::shared_ptr<Texture> loadTexture(const std::string& address) {
    if (auto bytes = platform::storage::Files::readBytes(address)) {
        auto decoded = platform::media::ImageDecoder::decode(*bytes);
        if (decoded.ok())
            return Texture::fromPixelBuffer(std::move(*decoded.picture));
        Log::debug("gpu_demo: " + address + ": " + decoded.error);
    }
    return Texture::fromPixelBuffer(platform::media::PixelBuffer(16, 16, 0xffff00ff));
}

/// A line of text drawn by the classic tree into a texture.
std::shared_ptr<Image> label(const std::string& text, double size, double width) {
    platform::classic::TextBox box;
    platform::classic::text::TextStyle style;
    style.font = "Lato";
    style.bold = style.italic = true;
    style.size = size;
    style.color = kLabelColour;
    style.align = platform::classic::text::TextAlign::Center;
    box.setDefaultStyle(style);
    box.setSize(width, size * 1.6);
    box.setText(text);
    platform::classic::Canvas canvas(static_cast<int>(width), static_cast<int>(box.boxHeight()),
                                     true, 0);
    canvas.draw(box);
    return std::make_shared<Image>(Texture::fromPixelBuffer(canvas.pixels()));
}

/// An image of a named atlas region at a place and scale; a plain quad when there is none.
std::shared_ptr<DisplayObject> atlasImage(const TextureAtlas& atlas, const std::string& name,
                                          double x, double y, double scale) {
    std::shared_ptr<DisplayObject> object;
    if (auto texture = atlas.getTexture(name)) {
        object = std::make_shared<Image>(texture);
    } else {
        Log::debug("gpu_demo: the atlas has no " + name);
        object = std::make_shared<Quad>(96, 96, 0xff00ff);
    }
    object->setX(x);
    object->setY(y);
    object->setScale(scale);
    return object;
}

/// Puts an object's centre on (x, y) by its pivot.
void centreAt(DisplayObject& object, double x, double y) {
    Rectangle own = object.getBounds(&object);
    object.setPivotX(own.x + own.width / 2);
    object.setPivotY(own.y + own.height / 2);
    object.setX(x);
    object.setY(y);
}

/// A cell: a shaded backdrop with the title on top; content goes below the title.
std::shared_ptr<Sprite> cell(const std::string& title, int column, int row) {
    auto c = std::make_shared<Sprite>();
    c->setName(title);
    c->setX(12 + column * (kCellWidth + 12));
    c->setY(76 + row * (kCellHeight + 10));
    auto backdrop = std::make_shared<Quad>(kCellWidth, kCellHeight, 0x2c3850);
    backdrop->setVertexColor(2, 0x1e2636);
    backdrop->setVertexColor(3, 0x1e2636);
    c->addChild(backdrop);
    auto text = label(title, 17, kCellWidth);
    text->setY(6);
    c->addChild(text);
    return c;
}

std::shared_ptr<Sprite> atlasCell(const TextureAtlas& atlas) {
    auto c = cell("Atlas images", 0, 0);
    const char* stars[] = {"star_0", "star_2", "star_empty"};
    for (int i = 0; i < 3; ++i)
        c->addChild(atlasImage(atlas, stars[i], 15 + i * 66, kLabelHeight + 10, 0.5));
    const char* modes[] = {"modes/picture", "modes/random", "modes/timed", "modes/word"};
    for (int i = 0; i < 4; ++i)
        c->addChild(atlasImage(atlas, modes[i], 13 + i * 50, kLabelHeight + 96, 0.5));
    return c;
}

std::shared_ptr<NineSliceImage> panel(const std::shared_ptr<Texture>& skin, double width,
                                      double height) {
    // The skin keeps 18 pixels of each edge, as the content pack draws it.
    auto p = std::make_shared<NineSliceImage>(
        skin, Rectangle{18, 18, skin->width() - 36, skin->height() - 36});
    p->setWidth(width);
    p->setHeight(height);
    return p;
}

std::shared_ptr<Sprite> nineSliceCell(const std::shared_ptr<Texture>& skin) {
    auto c = cell("Nine-slice panel", 1, 0);
    auto wide = panel(skin, 196, 60);
    wide->setX(13);
    wide->setY(kLabelHeight + 8);
    auto tall = panel(skin, 70, 112);
    tall->setX(13);
    tall->setY(kLabelHeight + 76);
    auto plain = std::make_shared<Image>(skin);
    plain->setX(118);
    plain->setY(kLabelHeight + 100);
    c->addChild(wide);
    c->addChild(tall);
    c->addChild(plain);
    return c;
}

std::shared_ptr<Sprite> maskCell(const TextureAtlas& atlas) {
    auto c = cell("Rectangle mask", 0, 1);
    const Rectangle window{0, 0, 180, 170};
    auto frame = std::make_shared<Quad>(window.width + 4, window.height + 4, 0x8fa7c9);
    frame->setX(19);
    frame->setY(kLabelHeight + 6);
    c->addChild(frame);
    auto masked = std::make_shared<Sprite>();
    masked->setX(21);
    masked->setY(kLabelHeight + 8);
    masked->setClipRect(window);
    masked->addChild(std::make_shared<Quad>(window.width, window.height, 0x14324a));
    // Three rows of coins, larger than the window, so the mask cuts the outer ones.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            masked->addChild(
                atlasImage(atlas, "piece0/diamond0000", -40 + column * 80, -30 + row * 80, 0.9));
    c->addChild(masked);
    return c;
}

std::shared_ptr<Sprite> turnedCell(const TextureAtlas& atlas,
                                   const std::shared_ptr<Texture>& skin) {
    auto c = cell("3D container", 1, 1);
    auto card = std::make_shared<Container3D>();
    card->setX(kCellWidth / 2);
    card->setY(kLabelHeight + (kCellHeight - kLabelHeight) / 2);
    card->setRotationY(0.7);
    card->setRotationX(-0.35);
    auto face = panel(skin, 150, 130);
    face->setX(-75);
    face->setY(-65);
    card->addChild(face);
    auto star = atlasImage(atlas, "star_0", 0, 0, 0.6);
    centreAt(*star, 0, 0);
    card->addChild(star);
    c->addChild(card);
    return c;
}

std::shared_ptr<Sprite> particleCell(AnimationClock& clock) {
    auto c = cell("Particles", 0, 2);
    c->setClipRect(Rectangle{0, 0, kCellWidth, kCellHeight});
    auto text = platform::storage::Files::readText("ui/particles/particle2.pex");
    auto effect = std::make_shared<ParticleDisplay>(EmitterDescription::fromXml(text.value_or("")),
                                                    loadTexture("ui/particle.png"));
    effect->setEmitterX(kCellWidth / 2);
    effect->setEmitterY(kLabelHeight + (kCellHeight - kLabelHeight) / 2);
    // Spread over the cell, as the game spreads its sparkles over a found item.
    effect->description().emitterXVariance = 80;
    effect->description().emitterYVariance = 70;
    c->addChild(effect);
    clock.add(effect);
    effect->start();
    return c;
}

std::shared_ptr<Sprite> clipCell(const TextureAtlas& atlas, AnimationClock& clock) {
    auto c = cell("Frame clip", 1, 2);
    auto frames = atlas.getTextures("piece0/diamond");
    if (frames.empty()) {
        Log::debug("gpu_demo: the atlas has no coin frames");
        return c;
    }
    auto coin = std::make_shared<FrameClip>(frames, 24);
    coin->setScale(1.4);
    centreAt(*coin, kCellWidth / 2, kLabelHeight + (kCellHeight - kLabelHeight) / 2);
    c->addChild(coin);
    clock.add(coin);
    return c;
}

std::shared_ptr<DisplayObject> buildScene(AnimationClock& clock, double width) {
    auto atlasXml = platform::storage::Files::readText("ui/uiAtlas.xml");
    TextureAtlas atlas(loadTexture("ui/uiAtlas.png"), atlasXml.value_or(""));
    auto skin = loadTexture("ui/mainMenuBtn_2x.png");
    auto root = std::make_shared<Sprite>();
    auto title = std::make_shared<Image>(label("GPU display", 30, width)->texture());
    title->setY(14);
    root->addChild(title);
    root->addChild(atlasCell(atlas));
    root->addChild(nineSliceCell(skin));
    root->addChild(maskCell(atlas));
    root->addChild(turnedCell(atlas, skin));
    root->addChild(particleCell(clock));
    root->addChild(clipCell(atlas, clock));
    return root;
}

std::unique_ptr<GpuRuntime> startDisplay(platform::runtime::AppShell& shell) {
    double w = shell.window()->width(), h = shell.window()->height();
    // The runtime calls its factory itself, so it is the current one then.
    auto display = std::make_unique<GpuRuntime>(
        [w] { return buildScene(GpuRuntime::current()->clock(), w); }, Rectangle{0, 0, w, h}, w, h,
        std::make_unique<GlRenderBackend>());
    display->stage().setColor(platform::runtime::AppShell::kStageColour);
    display->start();
    return display;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = platform::runtime::LaunchOptions::parse(argc, argv, &error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s\n", error.c_str(), platform::runtime::LaunchOptions::usage());
        return 2;
    }
    platform::runtime::AppShell shell(std::move(*options), argv[0]);
    // Declared after the shell, so the display and its textures go while the GL context
    // still exists.
    std::unique_ptr<GpuRuntime> display;
    return shell.run([&] { display = startDisplay(shell); });
}

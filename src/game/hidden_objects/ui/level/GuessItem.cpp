/*
 * Builds one target cell, as a word or as a picture of its scene item, and plays the animation
 * that follows a find. The constructor draws the content by mode, and the tap recogniser exists
 * just while the cell is on stage and not yet found. A find drops the recogniser, fades the item
 * in the scene, blinks the cell and then, if there is a finish handler, removes the cell and calls
 * it. Cells must be held by a shared_ptr, because both the recogniser and the last blink call
 * shared_from_this.
 */
#include "game/hidden_objects/ui/level/GuessItem.h"

#include <cmath>
#include <vector>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/ui/PictureAtlas.h"
#include "game/hidden_objects/ui/level/LevelClock.h"
#include "game/hidden_objects/ui/level/WordLines.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/classic/Canvas.h"
#include "platform/classic/TextBox.h"
#include "platform/classic/text/Utf8.h"
#include "platform/gpu/anim/Easing.h"
#include "platform/gpu/anim/Tween.h"
#include "platform/gpu/text/TextField.h"
#include "platform/runtime/Random.h"

namespace hidden_objects::ui::level {

using platform::gpu::Image;
using platform::gpu::Quad;
using platform::gpu::Tween;
using utils::toInt32;

namespace {
constexpr double kWordBackgroundAlpha = 0.45;
constexpr uint32_t kWordColour = 0x222222;
// Eighth turns in radians, from 45 to 315 degrees. Zero is left out so that a turned picture never
// ends up upright. The random draw in buildPicture uses the length 7 and must change with this
// list.
constexpr double kHardAngles[] = {0.78539, 1.57079, 2.35619, 3.14159, 3.92699, 4.71238, 5.49778};
constexpr double kSilhouetteAlpha = 0.8;
constexpr double kFadeDelay = 0.15;
constexpr double kSceneFade = 0.7;
constexpr double kBlinkStep = 0.05;
constexpr double kShrinkSeconds = 0.6;
constexpr size_t kLongWord = 6;
// Below this share of its size a word no longer breaks but shrinks onto one line.
constexpr double kSmallestBrokenShare = 0.75;

bool hardDifficulty() {
    return Root::DIFFICULTY == Root::DIFFICULTY_HARD;
}

std::string bodyFont() {
    const auto& font = Config::getInstance().smallFontName;
    return font.empty() ? "Lato" : font;
}
}  // namespace

GuessItem::GuessItem(std::shared_ptr<SceneItem> item, int itemSize, std::string mode,
                     Callback onShowScaledUpItem, std::function<void()> onGuessAnimFinished,
                     std::shared_ptr<PictureAtlas> atlas)
    : sceneItem(std::move(item)),
      mode(std::move(mode)),
      onGuessAnimFinished(std::move(onGuessAnimFinished)),
      itemSize(itemSize),
      onShowScaledUpItem(std::move(onShowScaledUpItem)),
      _scale(Engine::SCALE),
      anims_(newClockGroup()),
      atlas_(std::move(atlas)) {
    setName(sceneItem ? sceneItem->name : std::string());
    sceneGFX = sceneItem ? sceneItem->gfx : nullptr;
    padding = itemSize / 10;
    // The parameter of the same name has been moved from by now, so the member is read.
    if (this->mode == MODE_TEXT)
        buildWord();
    else
        buildPicture(hardDifficulty());
    // The recogniser waits for the stage because shared_from_this cannot work inside the
    // constructor.
    listeners_ += addEventListener(ADDED_TO_STAGE, [this](auto&) { makeTap(); });
    listeners_ += addEventListener(REMOVED_FROM_STAGE, [this](auto&) { dropTap(); });
}

void GuessItem::makeTap() {
    // A cell put back on stage after its find gets no new recogniser.
    if (tap || alreadyFound)
        return;
    tap = platform::gesture::TapRecogniser::create(shared_from_this());
    tapListener_ = tap->on(platform::gesture::GestureEvent::RECOGNIZED, [this](const auto&) {
        if (onShowScaledUpItem)
            onShowScaledUpItem(*this);
    });
}

GuessItem::~GuessItem() {
    dropTap();
}

// Runs on the find, on leaving the stage and in the destructor; resetting tap makes the repeated
// calls harmless. The listener goes before the recogniser it is attached to.
void GuessItem::dropTap() {
    if (!tap)
        return;
    tapListener_.remove();
    tap->dispose();
    tap.reset();
}

// Hides one letter wherever it occurs: if the third letter of "ball" is picked, the result is
// "ba**". Case counts, so picking the first letter of "Anna" gives "*nna". Working by code points
// keeps multi-byte letters whole, and a name with nothing but spaces comes back unchanged.
std::string GuessItem::maskLetter(const std::string& name) {
    auto starts = platform::classic::text::codePointStarts(name);
    std::vector<std::string> chars;
    for (size_t i = 0; i + 1 < starts.size(); ++i)
        chars.push_back(name.substr(starts[i], starts[i + 1] - starts[i]));
    std::vector<size_t> maskable;
    for (size_t i = 0; i < chars.size(); ++i)
        if (chars[i] != " ")
            maskable.push_back(i);
    if (maskable.empty())
        return name;
    // Equal odds over the positions that are not spaces, as drawing again on a space gives.
    const auto pick =
        maskable[size_t(platform::runtime::Random::nextInt(static_cast<int32_t>(maskable.size())))];
    const std::string drawn = chars[pick];
    std::string out;
    for (const auto& c : chars)
        out += c == drawn ? "*" : c;
    return out;
}

// Words of up to 12 code points get 0.36 of the cell size, those of 13 or 14 get 0.32, and longer
// ones 0.29.
int GuessItem::fontSizeFor(const std::string& word, int size) {
    const size_t n = platform::classic::text::codePointCount(word);
    double share = 0.36;
    if (n > kLongWord && n >= 15)
        share = 0.29;
    else if (n > kLongWord && n >= 13)
        share = 0.32;
    return toInt32(share * size);
}

void GuessItem::buildWord() {
    if (auto white = atlas_ ? atlas_->white(itemSize, itemSize) : nullptr)
        textBGQuad = std::make_shared<Image>(white);
    else
        textBGQuad = std::make_shared<Quad>(itemSize, itemSize, 0xFFFFFF);
    textBGQuad->setAlpha(kWordBackgroundAlpha);
    // The pivot is in the middle so that the shrink in blink closes towards the centre of the cell
    // and not its corner.
    textBGQuad->setPivotX(itemSize / 2.0);
    textBGQuad->setPivotY(itemSize / 2.0);
    textBGQuad->setX(itemSize / 2.0);
    textBGQuad->setY(itemSize / 2.0);
    addChild(textBGQuad);
    label = sceneItem ? sceneItem->name : std::string();
    if (hardDifficulty())
        label = maskLetter(label);
    // Masking swaps one code point for one star, so the length test gives the same answer for a
    // masked word. It must come before createText, which reads both label and hyphenate.
    hyphenate = platform::classic::text::codePointCount(label) > kLongWord;
    txt = createText(itemSize);
    if (atlas_)
        shareWord();
    addChild(txt);
}

// Copies the finished word into the shared atlas and replaces txt with a picture of that region.
// If the atlas gives no region, the word keeps its own texture. The old texture is disposed of
// after the copy, and the swap happens before txt is added to the cell.
void GuessItem::shareWord() {
    auto region = atlas_->draw(*txt, itemSize, itemSize);
    if (!region)
        return;
    if (auto* own = dynamic_cast<Image*>(txt.get()))
        own->texture()->dispose();
    txt->dispose();
    auto picture = std::make_shared<Image>(region);
    picture->setTouchable(false);
    txt = picture;
}

void GuessItem::buildPicture(bool hard) {
    // The invisible square gives the cell its full extent even if the picture is narrower or has
    // no texture.
    auto hit = std::make_shared<Quad>(itemSize, itemSize);
    hit->setAlpha(0);
    addChild(hit);
    auto texture = Root::assets && sceneItem ? Root::assets->getTexture(sceneItem->name) : nullptr;
    if (texture) {
        img = std::make_shared<Image>(texture);
        img->setSmoothing(platform::gpu::Smoothing::Trilinear);
        img->setPivotX(texture->width() / 2);
        img->setPivotY(texture->height() / 2);
        const int box = hard ? toInt32(0.9 * itemSize) : itemSize;
        // Fits the height first and then corrects by the width, keeping the proportions. For a 200
        // by 50 texture in a box of 100, the width comes to 400, which is too wide, so it becomes
        // 100 by 25.
        double h = box;
        double w = texture->height() > 0 ? texture->width() * box / texture->height() : box;
        if (w > box) {
            w = box;
            h = texture->width() > 0 ? texture->height() * box / texture->width() : box;
        }
        img->setScaleX(texture->width() > 0 ? w / texture->width() : 1);
        img->setScaleY(texture->height() > 0 ? h / texture->height() : 1);
        img->setX(itemSize / 2.0);
        img->setY(itemSize / 2.0);
        if (hard)
            img->setRotation(kHardAngles[platform::runtime::Random::nextInt(7)]);
        if (mode == MODE_SILHOUETTE) {
            // Tinting with black leaves just the outline shape; blink later sets white to bring
            // the real colours back.
            img->setColor(0x000000);
            img->setAlpha(kSilhouetteAlpha);
        }
        addChild(img);
    }
}

// Labels of up to six code points become a self-scaling one-line field. Longer ones are laid out
// in a text box, at falling font sizes until they fit, and drawn into a bitmap.
std::shared_ptr<platform::gpu::DisplayObject> GuessItem::createText(int size) const {
    using namespace platform::classic;
    const int fontSize = hyphenate ? fontSizeFor(label, size) : toInt32(0.36 * size);
    if (!hyphenate) {
        platform::gpu::text::TextFormat format;
        format.font = bodyFont();
        format.size = fontSize;
        format.color = kWordColour;
        format.bold = format.italic = true;
        auto field = std::make_shared<platform::gpu::text::TextField>(size, size, label, format);
        field->setWordWrap(false);
        field->setAutoScale(true);
        field->setTouchable(false);
        return field;
    }
    TextBox box;
    text::TextStyle style;
    style.font = bodyFont();
    style.color = kWordColour;
    style.bold = style.italic = true;
    style.align = text::TextAlign::Center;
    box.setWordWrap(true);
    box.setMultiline(true);
    box.setSize(size, size);
    const double inner = size - 2 * TextBox::GUTTER;
    // The line breaker receives the real name beside the label, as the two differ when letters are
    // starred.
    const std::string name = sceneItem ? sceneItem->name : label;
    const auto measure = [&box](const std::string& s) { return box.measureText(s); };
    // Broken only where a reader expects it; a word that cannot be shrinks until it fits,
    // on one line at the last.
    std::string shown = label;
    for (int f = fontSize; f >= 1; --f) {
        style.size = f;
        style.leading = -0.4 * f;
        box.setDefaultStyle(style);
        // From a starting size of 28, sizes 28 to 22 try broken lines and 21 downwards try a
        // single line.
        if (f > kSmallestBrokenShare * fontSize) {
            auto lines = ui::level::WordLines::lay(label, name, inner, measure);
            if (!lines)
                continue;
            shown.clear();
            for (const auto& l : *lines)
                shown += (shown.empty() ? "" : "\n") + l;
            box.setText(shown);
            if (box.textHeight() + 2 * TextBox::GUTTER <= size)
                break;
        } else if (measure(label) <= inner) {
            shown = label;
            break;
        }
    }
    // The one-line branch just measures, so the chosen text is set here before the height is read.
    box.setText(shown);
    const double blockHeight = box.textHeight() + 2 * TextBox::GUTTER;
    Canvas canvas(size, size, true, 0);
    platform::classic::Matrix at;
    // Centres the block and lifts it by one pixel: a block of 50 in a cell of 80 starts at 14. A
    // block taller than the cell gets a negative start.
    at.ty = std::floor((size - blockHeight) / 2) - 1;
    canvas.draw(box, at, true);
    auto picture =
        std::make_shared<Image>(platform::gpu::Texture::fromPixelBuffer(canvas.pixels()));
    picture->setTouchable(false);
    return picture;
}

// Null for a picture cell whose texture was not found, so callers must check.
platform::gpu::DisplayObject* GuessItem::look() const {
    if (mode == MODE_TEXT)
        return txt.get();
    return img.get();
}

// The scene item starts fading at 0.15 s, and the four blink steps follow at 0.85, 0.90, 0.95 and
// 1.00 s. The blinks still run when there is no scene graphic to fade.
void GuessItem::found() {
    alreadyFound = true;
    dropTap();
    if (!anims_)
        return;
    // Every step is timed from the find, so that frame rounding does not add up.
    anims_->delayedCall(
        [this] {
            if (!sceneGFX)
                return;
            auto fade = std::make_shared<Tween>(sceneGFX, kSceneFade, EASE_IN_EXPO);
            fade->animate("alpha", 0);
            anims_->add(fade);
        },
        kFadeDelay);
    for (int step = 0; step < 4; ++step)
        anims_->delayedCall([this, step] { blink(step); },
                            kFadeDelay + kSceneFade + step * kBlinkStep);
}

void GuessItem::blink(int step) {
    auto* shown = look();
    if (step == 0) {
        if (img && mode == MODE_SILHOUETTE) {
            img->setColor(0xFFFFFF);
            img->setAlpha(0.5);
        } else if (img) {
            img->setColor(0x000000);
            img->setAlpha(0.2);
        } else if (txt) {
            txt->setAlpha(0.8);
        }
        SoundManager::getInstance().playBlink();
        // Read after the changes above, so that step 2 restores the highlighted alpha and not the
        // original one.
        blinkAlpha = shown ? shown->alpha() : 1;
        if (textBGQuad) {
            auto shrink = std::make_shared<Tween>(textBGQuad, kShrinkSeconds,
                                                  platform::gpu::Easing::EASE_IN_BACK);
            shrink->animate("scale", 0.01);
            anims_->add(shrink);
        }
    } else if (shown) {
        // Steps 1 and 3 hide the content and step 2 shows it again.
        shown->setAlpha(step == 2 ? blinkAlpha : 0);
    }
    if (step < 3 || !onGuessAnimFinished)
        return;
    // Removal may release the last other reference to the cell, so self keeps it alive until this
    // method returns. The handler is copied first and called last, when the cell has already left
    // its parent.
    auto self = shared_from_this();
    auto done = onGuessAnimFinished;
    removeFromParent(true);
    done();
}

}  // namespace hidden_objects::ui::level

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/hidden_objects/ui/level/SceneItem.h"
#include "platform/events/ListenerHandle.h"
#include "platform/gesture/TapRecogniser.h"
#include "platform/gpu/anim/ClockGroup.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Sprite.h"

namespace hidden_objects::ui {
class PictureAtlas;
}

namespace hidden_objects::ui::level {

/// One target cell of the panel: the scene item named by its picture, its silhouette or its
/// word. On hard difficulty pictures are turned and words lose one letter. A tap asks for
/// the enlarged view; a find plays the found animation. Given an atlas, a word cell draws
/// its background and its word from it.
class GuessItem : public platform::gpu::Sprite {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.ui.GuessItem";
    static constexpr const char* MODE_PICTURE = "normal";
    static constexpr const char* MODE_SILHOUETTE = "silhouette";
    static constexpr const char* MODE_TEXT = "text";

    using Callback = std::function<void(GuessItem&)>;

    GuessItem(std::shared_ptr<SceneItem> sceneItem, int itemSize, std::string mode,
              Callback onShowScaledUpItem, std::function<void()> onGuessAnimFinished = {},
              std::shared_ptr<PictureAtlas> atlas = nullptr);
    ~GuessItem() override;
    std::string className() const override { return CLASS_NAME; }

    /// The cell's word drawn in a box of the given side.
    std::shared_ptr<platform::gpu::DisplayObject> createText(int size) const;
    /// The scene item was found: the tap goes, the scene picture fades, the cell blinks out.
    void found();
    /// Replaces one character of the name, drawn at random among those that are not a
    /// space, everywhere it occurs, with "*". A name without such a character stays.
    static std::string maskLetter(const std::string& name);
    /// The font size of a word drawn in a box of the given side.
    static int fontSizeFor(const std::string& word, int size);

    std::shared_ptr<SceneItem> sceneItem;
    int itemZoomSize = 120;
    std::string mode;
    std::shared_ptr<platform::gpu::Image> img;
    std::shared_ptr<platform::gpu::Image> sceneGFX;
    bool alreadyFound = false;
    int padding = 0;
    std::function<void()> onGuessAnimFinished;
    std::string label;
    bool hyphenate = false;

private:
    void buildWord();
    /// Moves the word's picture into the atlas.
    void shareWord();
    void buildPicture(bool hard);
    void blink(int step);
    /// The display object that carries the found look.
    platform::gpu::DisplayObject* look() const;
    void makeTap();
    void dropTap();

    int itemSize;
    Callback onShowScaledUpItem;
    double _scale = 1;
    double blinkAlpha = 1;
    std::shared_ptr<platform::gpu::Quad> textBGQuad;
    std::shared_ptr<platform::gpu::DisplayObject> txt;
    std::shared_ptr<platform::gesture::TapRecogniser> tap;
    platform::events::ListenerHandle tapListener_;
    platform::events::ScopedListeners listeners_;
    std::unique_ptr<platform::gpu::ClockGroup> anims_;
    std::shared_ptr<PictureAtlas> atlas_;
};

}  // namespace hidden_objects::ui::level

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/events/ListenerHandle.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/text/TextFormat.h"
#include "platform/gpu/texture/Texture.h"

namespace hidden_objects::ui {

/// One thumbnail of the free-play level grid: the scene picture in a frame with the level
/// number on a strip, greyed with a lock when locked, with a spinning coin when it can be
/// bought. Its pivot is its centre. A press dims it; a release inside it clicks and reports
/// the level and its state.
class LevelButton2 : public platform::gpu::Sprite {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.ui.LevelButton2";
    using Selected = std::function<void(int32_t idx, const std::string& state)>;

    LevelButton2(int32_t size, int32_t idx, std::string state, Selected onSelected,
                 double scaleFactor);
    std::string className() const override { return CLASS_NAME; }

    int32_t idx() const { return idx_; }
    const std::string& state() const { return state_; }
    bool isLocked() const { return isLocked_; }
    bool canBeUnlocked() const { return canBeUnlocked_; }

    /// The page of the grid the thumbnail sits on.
    int32_t screenIDX = 0;

    /// Forgets the shared textures and text format (a new run, or a test's new game).
    static void resetShared();

private:
    void draw();
    void addLockIcon();
    void addCoin();
    void onTouch(platform::events::Event& e);

    int32_t size_;
    int32_t idx_;
    std::string state_;
    Selected onSelected_;
    double scaleFactor_;
    double borderSize_ = 0;
    int32_t thWid_ = 0;
    int32_t thHei_ = 0;
    int32_t origW_ = 0;
    int32_t origH_ = 0;
    int32_t thumbBottomHei_ = 0;
    bool isLocked_ = false;
    bool canBeUnlocked_ = false;
    platform::events::ListenerHandle touch_;

    // Shared by every thumbnail for the run: the picture whose proportions size them all,
    // the lock picture and the number's format, sized from the first thumbnail.
    static inline std::shared_ptr<platform::gpu::Texture> SAMPLE_TH_TEX;
    static inline std::shared_ptr<platform::gpu::Texture> LOCK_TEX;
    static inline std::optional<platform::gpu::text::TextFormat> fmt;
};

}  // namespace hidden_objects::ui

#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/events/ListenerHandle.h"
#include "platform/gpu/display/Container3D.h"
#include "platform/gpu/texture/Texture.h"

namespace hidden_objects::minigames::pairs {

/// One memory card: a front with a scene item's picture on it and a back, both centred on
/// the card's origin. It flips in 3D about its vertical axis, and every frame it shows the
/// face that the viewer sees from where the stage's eye lies.
class Card : public platform::gpu::Container3D {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.minigames.pairs.Card";
    /// Seconds of one flip.
    static constexpr double FLIP_SECONDS = 0.5;
    using Done = std::function<void(Card&)>;

    /// A missing picture leaves the front plain; a missing card texture leaves that face empty.
    Card(int32_t id, std::shared_ptr<platform::gpu::Texture> sceneItemTex, int32_t cardSize);
    ~Card() override;
    std::string className() const override { return CLASS_NAME; }

    /// Flips the card over; onAnimationComplete runs when the flip ends. A card turned face
    /// down becomes touchable again then.
    void turnCard(Done onAnimationComplete = nullptr);
    /// Shows the other side at once: the faces exchange roles and both are mirrored.
    void swapSides();
    bool concealed() const { return hidden; }
    void setConcealed(bool value) { hidden = value; }
    /// Whether the picture side is the one in view now (tests read it).
    bool showsPicture() const;

    const int32_t id;

private:
    void buildFaces();
    void chooseFace();
    void flipEnded();

    bool hidden = false;
    int32_t cardSize;
    std::shared_ptr<platform::gpu::Texture> sceneItemTex;
    Done onAnimationComplete;
    // The side seen from in front of the card's plane, and the one seen from behind.
    std::shared_ptr<platform::gpu::Sprite> frontFace;
    std::shared_ptr<platform::gpu::Sprite> backFace;
    std::shared_ptr<platform::gpu::Sprite> pictureFace_;
    platform::events::ListenerHandle frame_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace hidden_objects::minigames::pairs

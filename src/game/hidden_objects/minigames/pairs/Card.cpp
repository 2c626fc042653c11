/*
 * Builds a two-sided card and shows whichever side faces the viewer. A turn swaps the roles of the
 * two faces and starts half a turn away, so the picture on screen does not jump, then rotates back
 * to 0. The visible side is chosen again at every rotation step and every frame. When the rotation
 * ends, the stored callback runs once.
 */
#include "game/hidden_objects/minigames/pairs/Card.h"

#include <cmath>
#include <numbers>

#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/gpu/display/Image.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenClock.h"

namespace hidden_objects::minigames::pairs {

using platform::gpu::Image;
using utils::toInt32;

namespace {

constexpr double kPictureShare = 0.8;

std::shared_ptr<Image> cardImage(const char* name, int32_t size,
                                 platform::gpu::Smoothing smoothing) {
    auto texture = Root::assets ? Root::assets->getTexture(name) : nullptr;
    if (!texture) {
        utils::qmtrace(std::string("Card: no texture ") + name + "; the face stays empty");
        return nullptr;
    }
    auto image = std::make_shared<Image>(texture);
    image->setSmoothing(smoothing);
    image->setWidth(size);
    image->setHeight(size);
    image->setX(-size / 2.0);
    image->setY(-size / 2.0);
    return image;
}

}  // namespace

Card::Card(int32_t id, std::shared_ptr<platform::gpu::Texture> sceneItemTex, int32_t cardSize)
    : id(id), cardSize(cardSize), sceneItemTex(std::move(sceneItemTex)) {
    setName("card" + std::to_string(id));
    setUseHandCursor(true);
    // Must come before chooseFace, which uses both faces. In this body sceneItemTex means the
    // moved-from parameter, while buildFaces reads the member.
    buildFaces();
    chooseFace();
    frame_ = addEventListener(ENTER_FRAME, [this](auto&) { chooseFace(); });
}

Card::~Card() {
    platform::tween::TweenClock::shared().killTweensOf(this);
}

void Card::buildFaces() {
    pictureFace_ = std::make_shared<platform::gpu::Sprite>();
    pictureFace_->setName("front");
    if (auto face = cardImage("card_front", cardSize, platform::gpu::Smoothing::Bilinear))
        pictureFace_->addChild(face);
    if (sceneItemTex && sceneItemTex->width() > 0 && sceneItemTex->height() > 0) {
        const int32_t limit = toInt32(cardSize * kPictureShare);
        // Fits the picture into a square of 80% of the card. At card size 100, a 200 by 100
        // texture becomes 80 by 40; a 100 by 200 one would be 160 high, so it is cut back to 40 by
        // 80.
        double w = limit;
        double h = w * sceneItemTex->height() / sceneItemTex->width();
        if (h > limit) {
            h = limit;
            w = h * sceneItemTex->width() / sceneItemTex->height();
        }
        auto picture = std::make_shared<Image>(sceneItemTex);
        picture->setName("picture");
        picture->setWidth(w);
        picture->setHeight(h);
        picture->setX(-w / 2);
        picture->setY(-h / 2);
        pictureFace_->addChild(picture);
    }
    auto back = std::make_shared<platform::gpu::Sprite>();
    back->setName("back");
    if (auto face = cardImage("card_back", cardSize, platform::gpu::Smoothing::Trilinear))
        back->addChild(face);
    // The side seen from behind is mirrored in advance so that it reads correctly once the card is
    // turned.
    back->setScaleX(-1);
    frontFace = pictureFace_;
    backFace = back;
    addChild(frontFace);
    addChild(backFace);
}

void Card::chooseFace() {
    const auto eye = cameraPosition();
    bool inFront = eye ? eye->z < 0 : std::cos(rotationY()) >= 0;
    // A negative scale on just one axis mirrors the card and so reverses which side faces the
    // viewer.
    if (scaleX() * scaleY() < 0)
        inFront = !inFront;
    frontFace->setVisible(inFront);
    backFace->setVisible(!inFront);
}

bool Card::showsPicture() const {
    return pictureFace_->visible();
}

// Flipping both signs along with the roles keeps frontFace unmirrored and backFace mirrored.
void Card::swapSides() {
    std::swap(frontFace, backFace);
    frontFace->setScaleX(-frontFace->scaleX());
    backFace->setScaleX(-backFace->scaleX());
    chooseFace();
}

void Card::turnCard(Done onComplete) {
    onAnimationComplete = std::move(onComplete);
    swapSides();
    // With the roles swapped, half a turn shows the same face as rotation 0 did before; the other
    // one appears as the angle passes a quarter turn.
    setRotationY(std::numbers::pi);
    hidden = !hidden;
    chooseFace();
    // A turn begun during another replaces it, and the earlier callback is dropped. This must
    // precede the new tween, which has the same target.
    platform::tween::TweenClock::shared().killTweensOf(this);
    std::weak_ptr<int> alive = alive_;
    platform::tween::TweenVars vars;
    vars.ease = platform::tween::Ease::quintOut;
    vars.onComplete = [this, alive] {
        if (!alive.expired())
            flipEnded();
    };
    platform::tween::Tween::to(platform::tween::TweenTarget::watched(this, alive_).unbound(),
                               FLIP_SECONDS,
                               {{[this] { return rotationY(); },
                                 [this](double v) {
                                     setRotationY(v);
                                     chooseFace();
                                 },
                                 0}},
                               std::move(vars));
}

void Card::flipEnded() {
    if (hidden)
        setTouchable(true);
    // The callback may deal again and drop this card.
    auto keep = shared_from_this();
    // Taken out before the call, so a callback that starts another turn can store its own without
    // losing it.
    auto done = std::move(onAnimationComplete);
    onAnimationComplete = nullptr;
    if (done)
        done(*this);
}

}  // namespace hidden_objects::minigames::pairs

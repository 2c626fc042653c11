/*
 * Draws a text label and a column of tappable choices for a page or panel, using the same code
 * over two base classes. Reaching the stage builds the pictures and leaving it frees them, while
 * label_ and choices_ stay, so the same object can be shown again. Choices have to be added before
 * showLabel runs, since later ones appear only at the next showing.
 */
#include "game/hidden_objects/screens/PlaceholderScreen.h"

#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/utils/TextPicture.h"
#include "platform/gpu/display/Stage.h"

namespace hidden_objects::screens {

namespace {
constexpr double kLabelSize = 30;
constexpr uint32_t kLabelColour = 0xFFFFFF;
constexpr double kChoiceSize = 22;
constexpr double kChoiceGap = 1.6;
}  // namespace

template <class Base>
StandIn<Base>::StandIn(std::string label, double labelTop)
    : label_(std::move(label)), labelTop_(labelTop) {
    this->setName(label_);
    // onAdded runs first so that choices a derived class adds there are part of the column drawn
    // right after it.
    listeners_ += this->addEventListener(Base::ADDED_TO_STAGE, [this](auto&) {
        onAdded();
        showLabel();
    });
    listeners_ += this->addEventListener(Base::REMOVED_FROM_STAGE, [this](auto&) {
        onRemoved();
        clearLabel();
    });
}

template <class Base>
StandIn<Base>::~StandIn() {
    clearLabel();
}

template <class Base>
void StandIn<Base>::send(const std::string& type, platform::value::Value data) {
    this->dispatchEventWith(type, true, std::move(data));
}

template <class Base>
void StandIn<Base>::showLabel() {
    // Starting from a cleared state keeps a repeated call from leaving two sets of pictures and
    // tap recognisers.
    clearLabel();
    auto* s = this->stage();
    double wid = s ? s->stageWidth() : 480;
    double hei = s ? s->stageHeight() : 800;
    if (label_.empty()) {
        showChoices(hei * labelTop_, wid);
        return;
    }
    image_ = utils::textPicture(label_, kLabelSize * Engine::SCALE, kLabelColour, wid * 0.9);
    image_->setName("label");
    image_->setX((wid - image_->width()) / 2);
    image_->setY(hei * labelTop_ - image_->height() / 2);
    this->addChild(image_);
    // The column starts half a label height below the label. On a stage 800 high with labelTop_
    // 0.5, a label 40 high sits at 400 - 20 = 380 and the choices begin at 380 + 60 = 440.
    showChoices(image_->y() + image_->height() * 1.5, wid);
}

template <class Base>
void StandIn<Base>::addChoice(std::string name, std::string text, std::function<void()> action) {
    choices_.push_back({std::move(name), std::move(text), std::move(action)});
}

template <class Base>
void StandIn<Base>::showChoices(double top, double wid) {
    double y = top;
    for (const auto& choice : choices_) {
        auto image =
            utils::textPicture(choice.text, kChoiceSize * Engine::SCALE, kLabelColour, wid * 0.6);
        image->setName(choice.name);
        image->setX((wid - image->width()) / 2);
        image->setY(y);
        // A picture 30 high moves the next one down by 48, which leaves a gap of 18.
        y += image->height() * kChoiceGap;
        this->addChild(image);
        auto tap = platform::gesture::TapRecogniser::create(image);
        // Copied so that the handler does not refer into choices_, whose elements move when
        // addChoice makes the vector grow.
        auto action = choice.action;
        // The choice acts a frame later, as the real screens do, never inside the tap.
        listeners_ +=
            tap->on(platform::gesture::GestureEvent::RECOGNIZED, [this, action](const auto&) {
                if (auto* loop = platform::runtime::RunLoop::current())
                    pendingChoice_ = loop->callLater(0, action);
            });
        shown_.push_back({image, tap});
    }
}

template <class Base>
void StandIn<Base>::clearLabel() {
    // Each texture was made for this showing, so it is disposed with its picture. Both lists end
    // up empty, which lets showLabel, the removal listener and the destructor all call this in
    // turn.
    for (auto& shown : shown_) {
        shown.tap->dispose();
        shown.image->texture()->dispose();
        this->removeChild(shown.image.get(), true);
    }
    shown_.clear();
    if (!image_)
        return;
    image_->texture()->dispose();
    this->removeChild(image_.get(), true);
    image_.reset();
}

// The member bodies are visible only here, so another Base needs its own line here and a matching
// extern one in the header, or linking fails.
template class StandIn<MenuScreen>;
template class StandIn<platform::gpu::Sprite>;

}  // namespace hidden_objects::screens

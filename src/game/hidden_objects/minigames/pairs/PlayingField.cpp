/*
 * Plays memory rounds: deals a shuffled grid of card pairs, turns the touched cards, scores
 * matches and misses and reports the finished round. renderPlayfield starts a round and can be
 * called again on the same field. A touch flips a card, the end of the flip brings it to
 * onCardRevelead, and the second card revealed decides between pairFound and pairMissed. Matched
 * cards fade out, and checkForRoundOver counts them until the deck is used up. Card entries run on
 * animClock, but the preview uses a run-loop timer, so the two are kept in step only by
 * arithmetic.
 */
#include "game/hidden_objects/minigames/pairs/PlayingField.h"

#include <numbers>

#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/minigames/pairs/Card.h"
#include "game/hidden_objects/overlays/BackKeySlot.h"
#include "game/hidden_objects/ui/LevelsLoader.h"
#include "game/hidden_objects/ui/ShadowTextField.h"
#include "game/hidden_objects/ui/effects/ParticleAnim.h"
#include "game/hidden_objects/ui/effects/PowerUp.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/gpu/anim/EnterFrameEvent.h"
#include "platform/gpu/anim/Tween.h"
#include "platform/gpu/touch/TouchEvent.h"
#include "platform/runtime/Random.h"
#include "platform/tween/Tween.h"

namespace hidden_objects::minigames::pairs {

using utils::toInt32;

namespace {

constexpr double kPlaneTop = 35;
constexpr double kGap = 10;
constexpr double kCardShare = 0.8;
constexpr double kEntrySeconds = 0.5;
constexpr double kEntryStagger = 0.075;
constexpr double kEntryDepth = -150;
constexpr double kFadeSeconds = 0.7;
constexpr double kPowerUpSize = 52;
// The score's inset from the screen's top-left corner, as a share of the width: far enough
// that its first digit does not touch the edge.
constexpr double kScoreCorner = 0.03;
constexpr double kScoreWidth = 100;
constexpr double kScoreFont = 48;

}  // namespace

PlayingField::PlayingField(int32_t wid, int32_t hei, platform::gpu::DisplayObjectContainer& uiLevel,
                           RoundOver onRoundGameOver, ui::LevelsLoader& levelsLoader,
                           std::string playMode)
    : wid(wid),
      hei(hei),
      uiLevel(&uiLevel),
      onRoundGameOver(std::move(onRoundGameOver)),
      levelsLoader(levelsLoader),
      playMode(std::move(playMode)),
      animClock(std::make_shared<platform::gpu::AnimationClock>()) {
    setName("playField");
    uiLevel.removeChildren(0, -1, true);
    const double corner = toInt32(wid * kScoreCorner);
    score_txt =
        std::make_unique<ui::ShadowTextField>(uiLevel, kScoreWidth * Engine::SCALE, corner, corner,
                                              "0", toInt32(kScoreFont * Engine::SCALE));
    score_txt->txt->setName("score");
    listeners_ += addEventListener(ENTER_FRAME, [this](platform::events::Event& e) {
        animClock->advanceTime(static_cast<platform::gpu::EnterFrameEvent&>(e).passedTime);
    });
    previousBackHandler_ =
        overlays::BackKeySlot::install(this, alive_, [this] { loadPrevScreen(); });
}

PlayingField::~PlayingField() {
    // Releases the slot only while this field still owns it, so a screen that has since installed
    // its own handler keeps it.
    if (Root::inst && overlays::BackKeySlot::ownerOf(Root::inst->onBackButtonPressed) == this)
        overlays::BackKeySlot::release(this, previousBackHandler_);
    destroy();
}

void PlayingField::renderPlayfield(uint32_t level, const std::string& diff,
                                   const std::string& mode) {
    currentLevel = level;
    difficulty = diff;
    playMode = mode;
    arcadeMode = mode == "arcade";
    isGameOver = false;
    grid_ = PairsGrid::forRound(level, difficulty, arcadeMode);
    iconTextures = levelsLoader.parseItems(grid_.pairs());
    if (static_cast<int32_t>(iconTextures.size()) < grid_.pairs())
        utils::qmtrace("PlayingField: scene " + std::to_string(level) + " has " +
                       std::to_string(iconTextures.size()) + " pictures for " +
                       std::to_string(grid_.pairs()) + " pairs; pictures repeat");
    score_ = 0;
    setScore(0);
    logGameState("started");
    dealCards();
}

// Shuffles in place by taking the last element n times and putting it back at a random index.
// After the pop the list has n - 1 elements, so k = n - 1 is still a valid insert position, and
// the clamp keeps k from passing it. An empty list never enters the loop, so n - 1 cannot wrap
// round.
template <class T>
void PlayingField::shuffleArray(std::vector<T>& list) {
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        const auto k = std::min(n - 1, static_cast<size_t>(platform::runtime::Random::next() * n));
        T last = std::move(list.back());
        list.pop_back();
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(k), std::move(last));
    }
}

void PlayingField::dealCards() {
    createCardPlane();
    // The tighter direction decides the size: with wid = 800, hei = 600 and 4 columns by 5 rows
    // the limits are 160 and 96, so cards are 96.
    cardSize_ = std::min(toInt32(wid / double(grid_.numCols) * kCardShare),
                         toInt32(hei / double(grid_.numRows) * kCardShare));
    shuffleArray(iconTextures);
    // With fewer pictures than pairs a picture serves several pairs, and its cards all pair
    // with each other, as the player sees them alike.
    const size_t pictures = iconTextures.size();
    std::vector<std::shared_ptr<Card>> deck;
    for (int32_t k = 0; k < grid_.pairs(); ++k) {
        // Counts back from the last picture and wraps round: with 3 pictures, pairs 0 to 3 take
        // slots 2, 1, 0 and 2. The slot is also the card id, which decides whether two cards
        // match. With no pictures at all the cards share id 0, so any two match.
        const size_t slot = pictures == 0 ? 0 : pictures - 1 - size_t(k) % pictures;
        const int32_t id = pictures == 0 ? 0 : static_cast<int32_t>(slot);
        auto texture = pictures == 0 ? nullptr : iconTextures[slot];
        // Named apart, so that a scenario can turn the two cards of a pair by name.
        for (const char* copy : {"a", "b"}) {
            deck.push_back(std::make_shared<Card>(id, texture, cardSize_));
            deck.back()->setName("card" + std::to_string(k) + copy);
        }
    }
    shuffleArray(deck);
    totalCards_ = static_cast<int32_t>(deck.size());
    placeCards(std::move(deck));

    if (grid_.showAtStart) {
        // The last card starts after n - 1 staggers, takes kEntrySeconds and rests for one more
        // stagger: 20 cards give (1.425 + 0.5 + 0.075) * 1000 = 2000 ms. The timer does not watch
        // the tweens, so a change in how they run has to be repeated in this sum.
        const double ms =
            ((totalCards_ - 1) * kEntryStagger + kEntrySeconds + kEntryStagger) * 1000;
        previewPending_ = true;
        std::weak_ptr<int> alive = alive_;
        if (auto* loop = platform::runtime::RunLoop::current())
            previewTimer_ = loop->callLater(ms, [this, alive] {
                if (alive.expired())
                    return;
                previewPending_ = false;
                concealAllCards();
            });
    }
    effxA = std::make_unique<ui::effects::ParticleAnim>(cardsLevel_);
    effxB = std::make_unique<ui::effects::ParticleAnim>(cardsLevel_);
}

void PlayingField::createCardPlane() {
    // Stops what still refers to the old cards before they are removed. A preview timer left
    // running would flip the new deal too early.
    previewTimer_.cancel();
    previewPending_ = false;
    effxA.reset();
    effxB.reset();
    cardListeners_.removeAll();
    animClock->purge();
    removeChildren(0, -1, true);
    cardsLevel_ = std::make_shared<platform::gpu::Sprite>();
    cardsLevel_->setName("cardsLevel");
    cardsLevel_->setY(kPlaneTop * Engine::SCALE);
    addChild(cardsLevel_);
    selectedCards_arr.clear();
    numTurnedCards_ = 0;
}

void PlayingField::placeCards(std::vector<std::shared_ptr<Card>> deck) {
    const double gap = kGap * Engine::SCALE;
    std::weak_ptr<int> alive = alive_;
    for (int32_t c = 0; c < grid_.numCols; ++c)
        for (int32_t r = 0; r < grid_.numRows && !deck.empty(); ++r) {
            auto card = deck.back();
            deck.pop_back();
            card->setX((cardSize_ + gap) * c);
            card->setY((cardSize_ + gap) * r);
            card->setTouchable(false);
            // The listener belongs to the card itself, so a raw pointer is enough; a shared one
            // would make the card own itself and never be freed.
            Card* raw = card.get();
            cardListeners_ += card->addEventListener(
                platform::gpu::TouchEvent::TOUCH, [this, alive, raw](platform::events::Event& e) {
                    if (!alive.expired())
                        onCardTouched(e, *raw);
                });
            // Without a preview the card is turned and marked concealed by hand and can be touched
            // at once. With one it stays untouchable until concealAllCards has flipped it, as
            // turnCard frees a card that ends face down.
            if (!grid_.showAtStart) {
                card->swapSides();
                card->setConcealed(true);
                card->setTouchable(true);
            }
            cardsLevel_->addChild(card);
        }
    // The pivot becomes the grid's centre, so the grid is centred across the field and lies the
    // scaled kPlaneTop below its origin. It is measured before the entry depth moves the cards off
    // their plane.
    const auto bounds = cardsLevel_->getBounds(cardsLevel_.get());
    cardsLevel_->setPivotX(bounds.x + bounds.width / 2);
    cardsLevel_->setPivotY(bounds.y + bounds.height / 2);
    int32_t i = 0;
    for (auto* card : cards()) {
        auto shared = std::static_pointer_cast<Card>(card->shared_from_this());
        card->setAlpha(0);
        card->setZ(kEntryDepth);
        auto tween = animClock->tween(shared, kEntrySeconds, platform::gpu::Easing::EASE_OUT,
                                      {{"alpha", 1}});
        std::weak_ptr<Card> weak = shared;
        tween->animate(
            [weak] {
                auto c = weak.lock();
                return c ? c->z() : 0.0;
            },
            [weak](double v) {
                if (auto c = weak.lock())
                    c->setZ(v);
            },
            0);
        tween->setDelay(i++ * kEntryStagger);
    }
}

std::vector<Card*> PlayingField::cards() const {
    std::vector<Card*> out;
    if (!cardsLevel_)
        return out;
    // The layer is also handed to the effects, so only the children that are cards are collected.
    // The pointers own nothing and are valid only while the cards live.
    for (const auto& child : cardsLevel_->children())
        if (auto* card = dynamic_cast<Card*>(child.get()))
            out.push_back(card);
    return out;
}

// No callback is passed, so the flips that end the preview do not count as the player's
// selections.
void PlayingField::concealAllCards() {
    for (auto* card : cards())
        card->turnCard();
}

void PlayingField::onCardTouched(platform::events::Event& e, Card& card) {
    const auto& touches = static_cast<platform::gpu::TouchEvent&>(e);
    if (!card.touchable() || !touches.getTouch(card, platform::gpu::TouchPhase::Ended))
        return;
    // Locked before the flip starts, so a second tap cannot select the same card and pair it with
    // itself.
    card.setTouchable(false);
    std::weak_ptr<int> alive = alive_;
    card.turnCard([this, alive](Card& c) {
        if (!alive.expired())
            onCardRevelead(c);
    });
}

void PlayingField::onCardRevelead(Card& card) {
    selectedCards_arr.push_back(std::static_pointer_cast<Card>(card.shared_from_this()));
    if (selectedCards_arr.size() < 2)
        return;
    auto first = selectedCards_arr[0];
    auto second = selectedCards_arr[1];
    // Cleared before judging, so a third card already turning starts the next pair instead of
    // joining this one.
    selectedCards_arr.clear();
    if (first->id == second->id)
        pairFound(*first, *second);
    else
        pairMissed(*first, *second);
}

// The points shown here reach the score only in checkForRoundOver, when the fade ends.
void PlayingField::pairFound(Card& first, Card& second) {
    ui::effects::PowerUp(*cardsLevel_, grid_.scoreIncrement, second,
                         toInt32(kPowerUpSize * Engine::SCALE));
    if (effxA)
        effxA->renderParticles(first);
    if (effxB)
        effxB->renderParticles(second);
    fadeOut(first, false);
    fadeOut(second, true);
    SoundManager::getInstance().playPickupSFX();
}

// Only the second card of a pair is passed with last set, so each pair is counted once.
void PlayingField::fadeOut(Card& card, bool last) {
    std::weak_ptr<int> alive = alive_;
    std::weak_ptr<Card> weak = std::static_pointer_cast<Card>(card.shared_from_this());
    platform::tween::TweenVars vars;
    vars.ease = platform::tween::Ease::expoIn;
    vars.onComplete = [this, alive, weak, last] {
        auto c = weak.lock();
        if (!c || alive.expired())
            return;
        c->setVisible(false);
        if (last)
            checkForRoundOver();
    };
    platform::tween::Tween::to(platform::tween::TweenTarget::of(weak.lock()), kFadeSeconds,
                               {{[weak] {
                                     auto c = weak.lock();
                                     return c ? c->alpha() : 0.0;
                                 },
                                 [weak](double v) {
                                     if (auto c = weak.lock())
                                         c->setAlpha(v);
                                 },
                                 0}},
                               std::move(vars));
}

void PlayingField::pairMissed(Card& first, Card& second) {
    SoundManager::getInstance().playPickupWrongSFX();
    ui::effects::PowerUp(*cardsLevel_, -grid_.missPenalty(), second,
                         toInt32(kPowerUpSize * Engine::SCALE));
    // The penalty is half a pair's points and the score stops at zero: at 25 points a miss costs
    // 12, so 30 becomes 18 and 10 becomes 0.
    setScore(std::max(0, score_ - grid_.missPenalty()));
    first.turnCard();
    second.turnCard();
}

void PlayingField::checkForRoundOver() {
    // Counted at the fade's end, so that the last pair's points are in the reported score
    // even when two fades overlap.
    numTurnedCards_ += 2;
    setScore(score_ + grid_.scoreIncrement);
    const bool isLast = static_cast<int32_t>(currentLevel) == Root::NUM_LEVELS - 1;
    if (numTurnedCards_ < totalCards_ || isGameOver)
        return;
    isGameOver = true;
    SoundManager::getInstance().playGameOverWon();
    logGameState("finished");
    if (onRoundGameOver)
        onRoundGameOver(isLast, score_);
}

void PlayingField::setScore(int32_t value) {
    score_ = value;
    if (score_txt)
        score_txt->setText(std::to_string(value));
}

void PlayingField::logGameState(const std::string& gameState) {
    utils::log("Minigame memory" + gameState + " " + std::to_string(currentLevel + 1) + " " +
               difficulty);
}

// Reached from the owner, from loadPrevScreen and again from the destructor, so it must stand
// repeated calls. Dropping the callback keeps a fade that ends late from reporting a round.
void PlayingField::destroy() {
    previewTimer_.cancel();
    previewPending_ = false;
    if (effxA)
        effxA->clean();
    if (effxB)
        effxB->clean();
    onRoundGameOver = nullptr;
}

void PlayingField::loadPrevScreen() {
    if (!onBack)
        return;
    // back(true) makes PairsGame drop its reference to this field, and onBack would go with it, so
    // both the field and a copy of the function are held until the call has returned.
    auto keep = shared_from_this();
    auto back = onBack;
    destroy();
    animClock->purge();
    if (uiLevel)
        uiLevel->removeChildren(0, -1, true);
    score_txt.reset();
    listeners_.removeAll();
    removeFromParent(true);
    back(true);
}

}  // namespace hidden_objects::minigames::pairs

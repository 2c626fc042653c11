// The level's overlays: the intro chain before play (help, story or fun fact, level
// description or the bonus banner), the bonus announcement, the pause menu and the more-hints
// panel.
#include <pugixml.hpp>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/overlays/level/BonusModeOverlay.h"
#include "game/hidden_objects/overlays/level/HelpOverlay.h"
#include "game/hidden_objects/overlays/level/InGameMenuOverlay.h"
#include "game/hidden_objects/overlays/level/LevelDescriptionOverlay.h"
#include "game/hidden_objects/overlays/level/MoreHintsOverlay.h"
#include "game/hidden_objects/overlays/level/StoryOverlay.h"
#include "game/hidden_objects/screens/Game.h"
#include "game/hidden_objects/ui/effects/IntroOutroAnim.h"
#include "game/hidden_objects/ui/level/GamePanel.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "game/hidden_objects/vo/LevelVO.h"
#include "platform/runtime/Random.h"

namespace hidden_objects::screens {

using ui::effects::IntroOutroAnim;

namespace {
bool insideConfigurator() {
    return Root::inst && Root::inst->gameInsideConfigurator;
}
}  // namespace

// After cleanUp has set cleaned_, the overlay is dropped without being shown, so the callbacks it
// holds are not reached through the screen.
void Game::addOverlay(const std::shared_ptr<platform::gpu::DisplayObject>& overlay) {
    if (!cleaned_)
        addChild(overlay);
}

// Wraps a callback so that it does nothing once the level has gone. The weak token is tested
// before cleaned_, because that flag is read through this, which may no longer exist when the
// token has expired.
std::function<void()> Game::whileLevel(std::function<void()> step) {
    std::weak_ptr<bool> alive = alive_;
    return [this, alive, step = std::move(step)] {
        if (!alive.expired() && !cleaned_)
            step();
    };
}

// Starts the chain runIntro, afterHelp, afterStory, startGame. Each overlay receives the next step
// as its callback, and a step with nothing to show calls the next one directly, so play begins on
// each path. Help needs storage, since without it there is no record of whether the hint was seen.
void Game::runIntro() {
    if (insideConfigurator()) {
        if (storage)
            storage->turnOffPinchHint();
        startGame();
        return;
    }
    if (storage && !storage->pinchHintSeen && !bonusTrainingMode) {
        addOverlay(std::make_shared<overlays::HelpOverlay>(
            ui_rect, whileLevel([this] { afterHelp(); }),
            std::static_pointer_cast<Game>(shared_from_this())));
        return;
    }
    afterHelp();
}

// An empty text means no story: levels map and training skip the lookup altogether, and so draw no
// fun fact from the deck.
void Game::afterHelp() {
    const std::string text = levelsMapMode || trainingMode ? std::string() : storyText();
    if (text.empty()) {
        afterStory();
        return;
    }
    addOverlay(std::make_shared<overlays::StoryOverlay>(text, whileLevel([this] { afterStory(); }),
                                                        !Config::getInstance().levelsMapMode));
}

// Finds the first story whose level attribute equals the key as text, so level 7 matches "7" but
// not "07". A missing document, an empty key or no match gives an empty string, which makes
// afterHelp move on.
std::string Game::storyText() {
    auto doc = Root::inst ? Root::inst->story_xml : nullptr;
    if (!doc)
        return {};
    // A document can only have come from Root::inst, so the instance is known to exist here.
    const std::string key = Config::getInstance().storyFunFactMode
                                ? drawFunFact(*doc)
                                : std::to_string(Root::inst->currentLevel());
    if (key.empty())
        return {};
    for (auto story : doc->document_element().children("story"))
        if (key == story.attribute("level").value())
            return story.child("content").text().get();
    return {};
}

// Deals keys from a deck kept between calls, so a fact comes back only after the deck has run out
// and been refilled.
std::string Game::drawFunFact(const pugi::xml_document& stories) {
    if (funFactOrder.empty()) {
        for (auto story : stories.document_element().children("story"))
            funFactOrder.emplace_back(story.attribute("level").value());
        const size_t n = funFactOrder.size();
        // Shuffles by moving a randomly picked key to the end, three times per story: 5 stories
        // make 15 moves. With no stories the loop is skipped and nextInt is not asked for a number
        // below zero entries.
        for (size_t i = 0; i < 3 * n; ++i) {
            const auto at = size_t(platform::runtime::Random::nextInt(int32_t(n)));
            auto key = std::move(funFactOrder[at]);
            funFactOrder.erase(funFactOrder.begin() + std::ptrdiff_t(at));
            funFactOrder.push_back(std::move(key));
        }
    }
    // A story without a level attribute gives an empty key. Such keys are discarded here until the
    // next refill, and a deck made up of them alone yields no fact.
    while (!funFactOrder.empty()) {
        auto key = std::move(funFactOrder.back());
        funFactOrder.pop_back();
        if (!key.empty()) {
            currentFactIndex = key;
            return key;
        }
    }
    return {};
}

// Last step before play. Only the levels map with a level record shows something here: the banner
// in bonus training, otherwise the description built from that record.
void Game::afterStory() {
    auto* vo = record();
    if (!levelsMapMode || !vo) {
        startGame();
        return;
    }
    if (bonusTrainingMode) {
        addOverlay(std::make_shared<IntroOutroAnim>(
            "Bonus Round!", whileLevel([this] { startGame(); }), IntroOutroAnim::TYPE_START));
        return;
    }
    addOverlay(std::make_shared<overlays::LevelDescriptionOverlay>(
        *vo, whileLevel([this] { startGame(); })));
}

void Game::removeOverlayNamed(const std::string& name) {
    if (auto* overlay = getChildByName(name))
        overlay->removeFromParent(true);
}

void Game::openBonusAnnouncement() {
    addOverlay(std::make_shared<overlays::BonusModeOverlay>(whileLevel([this] {
        removeOverlayNamed("BonusModeOverlay");
        bonusMode = true;
        // onBackgroundTap ignores taps while allFound_ is set, so the bonus round could not be
        // played without clearing it.
        allFound_ = false;
        gamePanel->startBonusRound();
    })));
}

// The game stays paused until one of the two callbacks runs: the first logs the state and leaves
// for the main menu, the second removes the overlay by name and resumes.
void Game::showMenu() {
    utils::log("Click Game Settings");
    addOverlay(
        std::make_shared<overlays::InGameMenuOverlay>(whileLevel([this] {
                                                          logGameState("exit (with menu button)");
                                                          loadMainMenu();
                                                      }),
                                                      whileLevel([this] {
                                                          removeOverlayNamed("InGameMenuOverlay");
                                                          resumeGame();
                                                      })));
    pauseGame();
}

// Unlike the other callbacks, onClose is passed on without whileLevel, so a caller whose callback
// touches the level must guard it itself.
void Game::openMoreHints(std::function<void(bool)> onClose, bool reload) {
    addOverlay(std::make_shared<overlays::MoreHintsOverlay>(std::move(onClose), reload));
}

}  // namespace hidden_objects::screens

#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../ui/UiFixture.h"
#include "game/hidden_objects/minigames/MiniGameWrapper.h"
#include "game/hidden_objects/minigames/RoundOverPopUp.h"
#include "game/hidden_objects/minigames/pairs/Card.h"
#include "game/hidden_objects/minigames/pairs/PairsGame.h"
#include "game/hidden_objects/minigames/pairs/PlayingField.h"
#include "game/hidden_objects/screens/MiniGames.h"
#include "game/hidden_objects/ui/LevelsLoader.h"

namespace hidden_objects::minigames::pairs {

/// The memory game opened the way a player does: Mini Games, then "Memory", then a mode.
struct PairsFixture : testing_support::UiFixture {
    ~PairsFixture() override { ui::LevelsLoader::levelsLoaded.clear(); }

    PairsGame* game() {
        auto* host = dynamic_cast<MiniGameWrapper*>(root()->currentScreen.get());
        return host ? dynamic_cast<PairsGame*>(host->game()) : nullptr;
    }
    /// Taps a named button of the chooser, a menu or a popup, found anywhere below from.
    void tapNamed(platform::gpu::DisplayObject& from, const std::string& name) {
        auto* b = find(from, name);
        ASSERT_NE(b, nullptr) << name;
        tap(*b);
    }
    static platform::gpu::DisplayObject* find(platform::gpu::DisplayObject& from,
                                              const std::string& name) {
        if (from.name() == name)
            return &from;
        if (auto* c = dynamic_cast<platform::gpu::DisplayObjectContainer*>(&from))
            for (const auto& child : c->children())
                if (auto* hit = find(*child, name))
                    return hit;
        return nullptr;
    }
    /// Runs frames until the host shows the memory screen (a choice waits for its button's
    /// flash and the chooser's buttons sliding out).
    void waitForHost() {
        for (int i = 0; i < 400 && !dynamic_cast<MiniGameWrapper*>(root()->currentScreen.get());
             ++i)
            loop.runFrames(1);
    }
    /// The memory screen with its level loaded and the play-mode menu slid in.
    PairsGame& openMemory() {
        root()->loadPageByID("minigames");
        loop.runFor(1500);
        tapNamed(*root()->currentScreen, "pairs");
        waitForHost();
        loop.runFor(2500);
        EXPECT_NE(game(), nullptr) << screen();
        return *game();
    }
    /// A mode of the play-mode menu (and for classic a difficulty), then the deal.
    PlayingField& start(const std::string& mode, const std::string& difficulty = "") {
        tapNamed(*game(), mode);
        loop.runFor(3000);
        if (!difficulty.empty()) {
            tapNamed(*game(), difficulty);
            loop.runFor(3000);
        }
        EXPECT_NE(game()->field(), nullptr);
        return *game()->field();
    }
    /// Two cards of one pair, or of two pairs when matching is false.
    static std::pair<Card*, Card*> two(PlayingField& field, bool matching, int skipIds = 0) {
        auto cards = field.cards();
        for (auto* a : cards)
            for (auto* b : cards)
                if (a != b && a->visible() && b->visible() && (a->id == b->id) == matching &&
                    a->id >= skipIds && b->id >= skipIds)
                    return {a, b};
        return {nullptr, nullptr};
    }
    RoundOverPopUp* popup() {
        return game() ? dynamic_cast<RoundOverPopUp*>(find(*game(), "RoundOverPopUp")) : nullptr;
    }
};

}  // namespace hidden_objects::minigames::pairs

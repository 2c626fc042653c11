#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/hidden_objects/overlays/Overlay.h"
#include "platform/gpu/anim/ClockGroup.h"

namespace hidden_objects::ui {
class ShadowTextField;
namespace buttons {
class MenuButton;
}
namespace coins {
class SpinningCoin;
}
namespace slots {
class Lights;
class Wheels;
class WonIndicator;
}  // namespace slots
}  // namespace hidden_objects::ui

namespace hidden_objects::screens {

/// The daily reward: three reels, sets of three free spins, and coins paid by a fixed table
/// into the balance. The balance is credited and saved when the reels stop; the coins that
/// fly to the balance icon afterwards only count up the number shown. Everything it puts on
/// the animation clock is its own group, which its close purges.
class SlotMachine : public overlays::Overlay {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.SlotMachine";
    static constexpr int32_t COINSPERCREDIT = 5;
    static constexpr int32_t SPINS_PER_SET = 3;
    static constexpr double DAY_SECONDS = 86400;
    using Result = std::array<std::string, 3>;

    SlotMachine();
    ~SlotMachine() override;
    std::string className() const override { return CLASS_NAME; }

    /// The close button's and the back key's action: leaves for the recorded return page.
    void close() override;
    /// The spin button's action.
    void startSpin();

    /// The result of the next spin, by the lifetime count of spins before it.
    static Result getRandomResult(int32_t totalSpins);
    /// What a pay line pays, by the table of the machine.
    static int32_t payFor(const Result& line);

    // The pay table.
    static constexpr int32_t none = 0;
    static constexpr int32_t first = 10;
    static constexpr int32_t second = 20;
    static constexpr int32_t third = 50;
    static constexpr int32_t fourth = 100;

    // What tests read.
    int32_t spinsLeft() const { return numSpins; }
    ui::slots::Wheels& reels() const { return *wheels; }
    ui::slots::Lights& lights() const { return *lights_; }
    ui::buttons::MenuButton& spinButton() const { return *spin_btn; }
    ui::slots::WonIndicator* result() const { return wonIndicator.get(); }
    std::string shownBalance() const;
    std::string shownSpins() const;

protected:
    void cleanUp() override;

private:
    static Result pureRandomResultUsing(const std::vector<std::string>& names);
    static bool isWinningResult(const Result& result);
    static Result randomNullResult();
    static Result randomWinningResult();
    static Result randomWildCardResult();

    void createUI();
    void createTopRow();
    void createWindow();
    void createInfo();
    void onSpinFinished(const std::string& wheel1ID, const std::string& wheel2ID,
                        const std::string& wheel3ID);
    void addCoin();
    void flyingCoinsReady(bool didWinMoney);
    void recordSetEnd();
    void removePreviousResult();
    void showBalance(int32_t coins);

    int32_t numSpins = SPINS_PER_SET;
    bool timeRecorded = false;
    int32_t windowX = 0;
    int32_t windowY = 0;
    int32_t windowWid = 0;
    int32_t windowHei = 0;
    std::shared_ptr<ui::slots::Wheels> wheels;
    std::shared_ptr<ui::slots::Lights> lights_;
    std::shared_ptr<ui::slots::WonIndicator> wonIndicator;
    std::shared_ptr<ui::buttons::MenuButton> spin_btn;
    std::unique_ptr<ui::ShadowTextField> tokens_txt;
    std::unique_ptr<ui::ShadowTextField> numSpins_txt;
    std::shared_ptr<ui::coins::SpinningCoin> _token;
    double token_scale = 1;
    int32_t shownTokens = 0;
    std::shared_ptr<platform::gpu::Sprite> staticContentGFX;
    std::shared_ptr<platform::gpu::Sprite> gradGFX;
    platform::gpu::ClockGroup clock_;
    bool closing_ = false;
    // Callbacks handed to the reels and the caption do nothing once the screen is gone.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace hidden_objects::screens

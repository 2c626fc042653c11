#pragma once

#include <functional>
#include <optional>

#include "game/hidden_objects/overlays/unlock/TokensGenericUnlock.h"
#include "game/hidden_objects/vo/LevelVO.h"

namespace hidden_objects::overlays::unlock {

/// The unlock panel of one level: the next free-play level, or a campaign level (the one
/// given, else the campaign's second), priced from the configuration.
class TokensLevelUnlock : public TokensGenericUnlock {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.overlays.unlock.TokensLevelUnlock";

    /// onClosed runs whenever the panel leaves the stage.
    explicit TokensLevelUnlock(std::function<void()> onClosed = nullptr,
                               std::optional<vo::LevelVO> level2Unlock = std::nullopt);
    ~TokensLevelUnlock() override;
    std::string className() const override { return CLASS_NAME; }

    /// The price of the campaign level of that index, or of the free-play level of that index.
    static int32_t levelPrice(bool campaign, int32_t index);

protected:
    void cleanUp() override;

private:
    struct Target {
        bool campaign;
        std::optional<vo::LevelVO> record;
        int32_t level;
    };
    TokensLevelUnlock(std::function<void()> onClosed, Target target);
    static Target targetFor(std::optional<vo::LevelVO> given);
    static std::string captionFor(const Target& target);
    static std::shared_ptr<platform::gpu::DisplayObject> pictureFor(const Target& target);
    void unlock();

    std::function<void()> _onClosed;
    Target target_;
};

}  // namespace hidden_objects::overlays::unlock

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/display/DisplayObject.h"

namespace platform::gpu {
class ClockGroup;
}

namespace hidden_objects::ui::slots {

/// The motion of one reel: it rolls the symbol pictures handed to it round and round until a
/// chosen symbol stands on the pay line (y = 0), overshooting a little and settling back.
class Wheel : public std::enable_shared_from_this<Wheel> {
public:
    static constexpr double OVERSHOOT_PIXELS = 20;
    static constexpr double STEP_SECONDS = 0.1;
    static constexpr double SETTLE_SECONDS = 0.08;

    /// Moves run on the clock given, which must outlive the reel's moves.
    Wheel(double vSpacing, int currentLayerIndex, platform::gpu::ClockGroup& clock);

    void push(std::shared_ptr<platform::gpu::DisplayObject> image, const std::string& name);
    /// Rolls in direction (1 or -1) until symbol index is on the pay line, after extraRounds
    /// whole turns; a jump takes no time and no extra turns. Ignored while a move is under
    /// way. Throws for direction 0 or an index that is not one of the symbols.
    void moveTo(int direction, int index, bool jump = false, int extraRounds = 0,
                std::function<void()> callback = nullptr);
    /// The index of the symbol of that name, or -1.
    int getIndexFor(const std::string& name) const;

    double offset() const { return _offset; }
    /// Moves every picture by the change of offset, wrapping them round the reel.
    void setOffset(double value);
    int currentLayerIndex() const { return _currentLayerIndex; }
    std::string currentLayerIndexName() const;
    int itemCount() const { return _itemCount; }
    const std::vector<std::shared_ptr<platform::gpu::DisplayObject>>& items() const {
        return _items;
    }

    bool _isMoving = false;
    std::function<void()> _onComplete;

private:
    void tweenOffset(double to, double seconds, std::function<void()> then);
    void settle(int direction);
    void snapToSpacing();

    double _vSpacing;
    double _offset = 0;
    int _currentLayerIndex;
    int _itemCount = 0;
    std::vector<std::shared_ptr<platform::gpu::DisplayObject>> _items;
    std::vector<std::string> _itemNames;
    platform::gpu::ClockGroup& clock_;
};

}  // namespace hidden_objects::ui::slots

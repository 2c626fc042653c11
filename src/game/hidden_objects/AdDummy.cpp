/*
 * Fills the sprite with one black quad whose alpha is the trans argument.
 */
#include "game/hidden_objects/AdDummy.h"

#include "platform/gpu/display/Quad.h"

namespace hidden_objects {

AdDummy::AdDummy(int32_t wid, int32_t hei, double trans) {
    auto block = std::make_shared<platform::gpu::Quad>(wid, hei, 0x000000);
    block->setAlpha(trans);
    addChild(block);
}

}  // namespace hidden_objects

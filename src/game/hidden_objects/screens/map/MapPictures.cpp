/*
 * Turns texture names into new pictures, reporting a missing texture by a log line and a null
 * result that callers have to check.
 */
#include "game/hidden_objects/screens/map/MapPictures.h"

#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/screens/map/Player.h"
#include "game/hidden_objects/utils/DebugOutput.h"

namespace hidden_objects::screens::map {

std::shared_ptr<platform::gpu::Image> mapPicture(const std::string& name) {
    auto texture = Root::assets ? Root::assets->getTexture(name) : nullptr;
    if (!texture) {
        utils::qmtrace("Map: no picture " + name);
        return nullptr;
    }
    auto picture = std::make_shared<platform::gpu::Image>(texture);
    picture->setName(name);
    return picture;
}

std::shared_ptr<platform::gpu::Image> avatarPicture(int32_t idx) {
    // Valid indices run from 0 to NUM_AVATARS - 1, so NUM_AVATARS itself already falls back to 0.
    if (idx < 0 || idx >= Player::NUM_AVATARS)
        idx = 0;
    return mapPicture("avatar_" + std::to_string(idx));
}

}  // namespace hidden_objects::screens::map

/*
 * Sets up the shared toggle for effects: its id makes switchSound choose the effects, and SOUND_ON
 * gives the starting state.
 */
#include "game/hidden_objects/ui/buttondrawer/SoundButton.h"

#include "game/hidden_objects/SoundManager.h"

namespace hidden_objects::ui::buttondrawer {

SoundButton::SoundButton(double a_width, double a_height)
    : IconButton({a_width, a_height, "Sound", "\uF027", "\uF026", &IconButton::switchSound, "sfx",
                  SoundManager::getInstance().SOUND_ON}) {}

}  // namespace hidden_objects::ui::buttondrawer

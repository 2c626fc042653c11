/*
 * Sets up the shared toggle for music: its id makes switchSound choose the music, and MUSIC_ON
 * gives the starting state.
 */
#include "game/hidden_objects/ui/buttondrawer/MusicButton.h"

#include "game/hidden_objects/SoundManager.h"

namespace hidden_objects::ui::buttondrawer {

MusicButton::MusicButton(double a_width, double a_height)
    : IconButton({a_width, a_height, "Music", "\uF001", "\uF00D", &IconButton::switchSound, "music",
                  SoundManager::getInstance().MUSIC_ON}) {}

}  // namespace hidden_objects::ui::buttondrawer

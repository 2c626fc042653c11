# Plays the first free-play level by taps from the main menu, on a save whose next level is
# still locked and that holds coins, to its result; then "Next Level" offers the level unlock,
# "Buy" pays for it and the next level starts. A first run reads the targets from the display
# tree, the second taps them by name. With HOSTED the game runs inside the host (GAME is the
# host): its splash comes first, the triple-coins offer stands disabled (this host has no
# video to offer), and the result's debug line is in the host's log, not in its analytics.
#   GAME APP_DIR OUT SIZE SEED HOSTED
cmake_minimum_required(VERSION 3.20)

include(${CMAKE_CURRENT_LIST_DIR}/../game/PlayByName.cmake)

# Each run starts from the same save: the first level played, none unlocked, 100 coins.
function(run_once name script)
  file(REMOVE_RECURSE ${OUT}/storage)
  file(MAKE_DIRECTORY ${OUT}/storage)
  file(WRITE ${OUT}/storage/moss_lantern.json
       "{\"levelsPlayed\": 0, \"levelsUnlocked\": 0, \"numTokens\": 100}")
  run_game(${name} "${script}")
endfunction()

set(reach "")
if(HOSTED)
  string(APPEND reach "wait 3600\nframes 2\nwait 800\n")
endif()
string(APPEND reach "wait 2500
expect visible MainMenu
tap play_free
wait 2500
expect visible GameDifficulty
wait 1500
tap easy
wait 2500
expect visible GamePlayMode
wait 1500
tap normal
wait 2500
expect visible LevelSelect
tap level0
frames 2
expect visible Game
wait 3000
expect visible HelpOverlay
tap Continue
wait 800
tap Continue
wait 1500
expect visible StoryOverlay
tap Continue
wait 4000
expect visible sceneContainer
")

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
run_once(targets "${reach}dump targets.json\n")
read_named(${OUT}/targets.json hidden_objects.ui.GuessItem cells)
list(LENGTH cells found)
if(NOT found EQUAL 9)
  message(FATAL_ERROR "expected 9 targets in the panel, the dump shows ${found}: ${cells}")
endif()

set(play "${reach}")
foreach(cell IN LISTS cells)
  string(APPEND play "tap ${cell}\nwait 400\n")
endforeach()
string(APPEND play "tap 1 1
wait 6000
expect visible GameOverOverlay
expect visible 3xBonus
screenshot result.png
tap nextLevel
wait 1500
expect visible TokensLevelUnlock
expect visible Buy
screenshot result_unlock.png
tap Buy
wait 5000
expect visible Game
screenshot next_level.png
")
run_once(play "${play}")
file(READ ${OUT}/play.log log)

file(READ ${OUT}/storage/moss_lantern.json saved)
string(JSON unlocked GET "${saved}" levelsUnlocked)
string(JSON coins GET "${saved}" numTokens)
if(NOT unlocked EQUAL 1)
  message(FATAL_ERROR "the bought level is not saved as unlocked: levelsUnlocked ${unlocked}")
endif()
# 100 to start, 9 for the level, the unlock's price from the configuration.
if(NOT coins LESS 109 OR NOT coins GREATER 0)
  message(FATAL_ERROR "the save holds ${coins} coins after paying for the level")
endif()
if(NOT log MATCHES "Game StartHOLevel 2 easy normal" AND NOT HOSTED)
  message(FATAL_ERROR "the next level did not start:\n${log}")
endif()
if(HOSTED)
  if(NOT log MATCHES "API log:Level result: score 900")
    message(FATAL_ERROR "the result's debug line is not in the host's log:\n${log}")
  endif()
  if(log MATCHES "logEvent:: Level result")
    message(FATAL_ERROR "the result's debug line went to analytics:\n${log}")
  endif()
endif()
message(STATUS "${SIZE}: result, unlock bought, next level started; ${coins} coins left")

# Plays the campaign's first level from the map headless, by taps from the main menu. A
# first run reads the level's targets from the display-tree dump; a second run of the same
# seed taps them by name, continues from the result and checks the map it comes back to:
# the token walked on by the cells to level 2, whose icon now carries the coin marker of a
# level coins unlock, and a tap on it offers the unlock.
#   GAME APP_DIR OUT SIZE SEED
cmake_minimum_required(VERSION 3.20)

include(${CMAKE_CURRENT_LIST_DIR}/../game/PlayByName.cmake)

# How far right of level 1's icon the token stands, in stage units (centre to centre), from
# the dumps of the two objects (dump FILE NAME), named <prefix>_token.json and <prefix>_icon.json.
function(token_offset prefix out)
  file(READ ${prefix}_token.json token)
  file(READ ${prefix}_icon.json icon)
  string(JSON token GET "${token}" gpu)
  string(JSON icon GET "${icon}" gpu)
  string(JSON tx GET "${token}" bounds x)
  string(JSON tw GET "${token}" bounds width)
  string(JSON ix GET "${icon}" bounds x)
  string(JSON iw GET "${icon}" bounds width)
  foreach(v tx tw ix iw)
    string(REGEX REPLACE "\\..*" "" ${v} "${${v}}")
  endforeach()
  math(EXPR offset "(${tx} + ${tw} / 2) - (${ix} + ${iw} / 2)")
  set(${out} ${offset} PARENT_SCOPE)
endfunction()

string(REPLACE "x" ";" dims ${SIZE})
list(GET dims 0 w)
list(GET dims 1 h)
math(EXPR cx "${w} / 2")
math(EXPR cy "${h} * 2 / 5")
set(reach "wait 2500
expect visible MainMenu
tap play
wait 2500
expect visible Map
expect visible legend
expect visible player
screenshot map.png
dump map.json
dump map_token.json atlas2/player
dump map_icon.json atlas2/0
pinch ${cx} ${cy} 0.3 400
wait 300
screenshot map_zoomed_out.png
pinch ${cx} ${cy} 4 400
wait 300
screenshot map_zoomed_in.png
tap atlas1/thumb
frames 2
expect visible Game
wait 2500
expect visible HelpOverlay
tap Continue
wait 800
tap Continue
wait 1500
expect visible LevelDescriptionOverlay
tap Continue
wait 4000
expect visible sceneContainer
")
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

run_game(targets "${reach}screenshot level.png\ndump targets.json\n")
read_named(${OUT}/targets.json hidden_objects.ui.GuessItem cells)
list(LENGTH cells found)
if(found EQUAL 0)
  message(FATAL_ERROR "no targets in the level's panel")
endif()
token_offset(${OUT}/map before)
if(NOT before LESS 0)
  message(FATAL_ERROR "the token should wait left of level 1, it stands ${before} right of it")
endif()

set(play "${reach}")
foreach(cell IN LISTS cells)
  string(APPEND play "tap ${cell}\nwait 400\n")
endforeach()
string(APPEND play "tap 1 1
wait 5000
expect visible GameOverOverlay
screenshot result.png
tap continue
wait 5000
expect visible Map
expect visible atlas2/coin
screenshot map_after.png
dump map_after.json
dump map_after_token.json atlas2/player
dump map_after_icon.json atlas2/0
tap atlas2/1/button
wait 2500
expect visible TokensLevelUnlock
screenshot map_unlock.png
")
# The same fresh save as the first run: the help shows once per save.
file(REMOVE_RECURSE ${OUT}/storage)
run_game(play "${play}")
token_offset(${OUT}/map_after after)
if(NOT after GREATER 0)
  message(FATAL_ERROR "the token should stand past level 1 after it, it stands at ${after}")
endif()
file(READ ${OUT}/storage/moss_lantern.json saved)
string(JSON level GET "${saved}" playerLevel)
if(NOT level EQUAL 1)
  message(FATAL_ERROR "the saved map level is ${level}, expected 1")
endif()
message(STATUS "map ${SIZE}: token from ${before} to ${after} of level 1, level 2 offered for coins")

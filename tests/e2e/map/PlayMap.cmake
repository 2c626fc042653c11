# Plays the campaign's first level from the map headless, by taps from the main menu. A
# first run reads the level's targets from the display-tree dump; a second run of the same
# seed taps them by name, continues from the result and checks the map it comes back to:
# the token walked on by the cells to level 2, whose icon now carries the coin marker of a
# level coins unlock, and a tap on it offers the unlock.
#   GAME APP_DIR OUT SIZE SEED
cmake_minimum_required(VERSION 3.20)

include(${CMAKE_CURRENT_LIST_DIR}/../game/PlayByName.cmake)

# The node of the first object of a name in a tree, depth first.
function(find_node node name out)
  string(JSON n GET "${node}" name)
  if(n STREQUAL "${name}")
    set(${out} "${node}" PARENT_SCOPE)
    return()
  endif()
  string(JSON count ERROR_VARIABLE err LENGTH "${node}" children)
  if(NOT err AND count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON child GET "${node}" children ${i})
      find_node("${child}" "${name}" found)
      if(found)
        set(${out} "${found}" PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endif()
  set(${out} "" PARENT_SCOPE)
endfunction()

# How far right of level 1's icon the token stands, in stage units (centre to centre).
function(token_offset file out)
  file(READ ${file} dump)
  string(JSON tree GET "${dump}" gpu)
  find_node("${tree}" atlas2 layer)
  find_node("${layer}" player token)
  find_node("${layer}" 0 icon)
  if(NOT token OR NOT icon)
    message(FATAL_ERROR "${file}: no token or no icon of level 1 on the map")
  endif()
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
token_offset(${OUT}/map.json before)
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
tap atlas2/1/button
wait 2500
expect visible TokensLevelUnlock
screenshot map_unlock.png
")
# The same fresh save as the first run: the help shows once per save.
file(REMOVE_RECURSE ${OUT}/storage)
run_game(play "${play}")
token_offset(${OUT}/map_after.json after)
if(NOT after GREATER 0)
  message(FATAL_ERROR "the token should stand past level 1 after it, it stands at ${after}")
endif()
file(READ ${OUT}/storage/moss_lantern.json saved)
string(JSON level GET "${saved}" playerLevel)
if(NOT level EQUAL 1)
  message(FATAL_ERROR "the saved map level is ${level}, expected 1")
endif()
message(STATUS "map ${SIZE}: token from ${before} to ${after} of level 1, level 2 offered for coins")

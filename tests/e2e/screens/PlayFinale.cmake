# The campaign finale, reached the way a player reaches it: from a save whose campaign stands
# at its last level, "Play Campaign" opens the map there, the last level is tapped, its rules
# panel passed, its targets found, the bonus round played out and the result continued. A
# first run reads the level's targets from the display-tree dump; a second run of the same
# seed taps them by name and watches the finale: the wall lighting up under the sparks, the
# closing text, the tiles flying away and the main menu after them.
#   GAME APP_DIR OUT SIZE SEED
cmake_minimum_required(VERSION 3.20)

include(${CMAKE_CURRENT_LIST_DIR}/../game/PlayByName.cmake)

# The campaign's levels as the game deals them out, twenty a row: each the difficulty code
# (easy, normal, hard) then the mode code (normal, text, silhouette, random, bonus).
set(table
    "00 00 00 04 00 10 00 10 00 00 10 04 20 00 20 00 10 20 00 02"
    "04 20 01 00 10 03 10 03 00 04 20 10 03 10 02 20 01 04 10 10"
    "00 13 03 20 04 00 13 10 20 13 00 04 03 20 11 10 03 00 13 00"
    "12 04 11 10 20 03 20 13 04 20 02 01 03 10 04 23 10 03 00 20"
    "04 13 20 13 00 01 03 02 10 20 23 04 13 22 13 20 04 13 11 23"
    "00 12 03 20 11 10 04 23 13 00 12 03 11 20 23 03 04 13 11 20"
    "02 11 03 10 04 23 10 03 10 23 01 13 04 13 21 23 03 22 10 22"
    "23 04 13 22 13 20 00 13 11 23 12 04 03 20 11 10 03 01 13 00"
    "12 04 11 13 20 03 20 13 20 04 02 21 03 10 03 23 10 23 03 20"
    "04 13 20 13 01 21 23 02 11 20 23 04 13 22 13 20 21 13 11 23")
set(difficulties easy normal hard)
set(modes normal text silhouette random bonus)

# The save as the save store writes it: compact JSON, keys in order, each level a typed
# record. Every level before the last is played with three stars (a bonus level once only);
# the last is open and unplayed, and the player stands on it. The first-run help was seen.
function(write_last_level_save file)
  set(records "")
  set(idx 0)
  foreach(row IN LISTS table)
    string(REPLACE " " ";" codes "${row}")
    foreach(code IN LISTS codes)
      string(SUBSTRING ${code} 0 1 d)
      string(SUBSTRING ${code} 1 1 m)
      list(GET difficulties ${d} difficulty)
      list(GET modes ${m} mode)
      if(idx EQUAL 199)
        set(played false)
        set(again true)
        set(score 0)
        set(stars 0)
      else()
        set(played true)
        set(score 1000)
        set(stars 3)
        if(mode STREQUAL bonus)
          set(again false)
        else()
          set(again true)
        endif()
      endif()
      list(APPEND records
           "{\"__class\":\"com.tembrik.hidden_objects.vo.LevelVO\",\"canBeUnlocked\":false,"
           "\"canPlayAgain\":${again},\"difficulty\":\"${difficulty}\",\"highScore\":${score},"
           "\"highStars\":${stars},\"idx\":${idx},\"locked\":false,\"played\":${played},"
           "\"playmode\":\"${mode}\",\"score\":${score},\"stars\":${stars}}")
      math(EXPR idx "${idx} + 1")
    endforeach()
  endforeach()
  list(JOIN records "" joined)
  string(REPLACE "}{" "},{" joined "${joined}")
  math(EXPR last "${idx} - 1")
  file(WRITE ${file}
       "{\"levelsPlayed\":0,\"levelsUnlocked\":0,\"mapLevels_arr\":[${joined}],"
       "\"numTokens\":0,\"pinchHintSeen\":true,\"playerLevel\":${last}}")
endfunction()

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/storage)
write_last_level_save(${OUT}/last_level.json)

set(reach "wait 2500
expect visible MainMenu
tap play
wait 2500
expect visible Map
screenshot finale_map.png
tap atlas2/199/button
frames 2
expect visible Game
wait 2500
expect visible LevelDescriptionOverlay
tap Continue
wait 4000
expect visible sceneContainer
")

file(COPY_FILE ${OUT}/last_level.json ${OUT}/storage/moss_lantern.json)
run_game(targets "${reach}screenshot finale_level.png\ndump targets.json\n")
read_named(${OUT}/targets.json hidden_objects.ui.GuessItem cells)
list(LENGTH cells found)
if(found EQUAL 0)
  message(FATAL_ERROR "no targets in the last level's panel")
endif()

set(play "${reach}")
foreach(cell IN LISTS cells)
  string(APPEND play "tap ${cell}\nwait 400\n")
endforeach()
# The last level is timed: finding every target opens the bonus round, which runs out after
# about 37 seconds of the game's clock; the result follows 3 seconds later.
string(APPEND play "wait 1500
expect visible BonusModeOverlay
tap Continue
wait 42000
expect visible GameOverOverlay
screenshot finale_result.png
tap continue
wait 2500
expect visible CampaignComplete
screenshot finale_sparks.png
wait 2000
expect visible StoryOverlay
screenshot finale_text.png
tap Continue
wait 2500
screenshot finale_flyaway.png
wait 3000
expect visible MainMenu
")
# The same save as the first run: the seed deals the same targets only to the same start.
file(REMOVE_RECURSE ${OUT}/storage)
file(MAKE_DIRECTORY ${OUT}/storage)
file(COPY_FILE ${OUT}/last_level.json ${OUT}/storage/moss_lantern.json)
run_game(play "${play}")
file(READ ${OUT}/storage/moss_lantern.json saved)
string(JSON played GET "${saved}" mapLevels_arr 199 played)
if(NOT played)
  message(FATAL_ERROR "the last level is not saved as played")
endif()
message(STATUS "finale ${SIZE}: the last level played, the finale shown, the main menu after")

# Plays one free-play level headless by taps from the main menu: a first run passes the
# first-run help (saved as seen, so later runs on the same storage skip it) and reads the
# targets from the display-tree dump, later runs of the same seed tap them by name (the
# scene picture comes before its panel cell in the tree), then the bonus screen's target on
# a timed level, and wait for the result. Checks the result line, the saved best score and
# coins, and, with RESTART, that a second process on the same storage reads them back.
# With BONUS_ONLY a timed level stops once the first bonus target is found and the second
# bonus screen (two targets) is up: the bonus round's 40 s take too long at a large size.
# With PREVIEW the runs use a copy of the application folder whose configuration switches the
# after-level 3D preview on: an untimed level then shows the preview before its result.
#   GAME APP_DIR OUT SIZE SEED DIFFICULTY MODE LEVEL POINTS TIMED RESTART BONUS_ONLY PREVIEW
cmake_minimum_required(VERSION 3.20)

include(${CMAKE_CURRENT_LIST_DIR}/../game/PlayByName.cmake)

function(taps_of cells out)
  set(s "")
  foreach(cell IN LISTS cells)
    string(APPEND s "tap ${cell}\nwait 400\n")
  endforeach()
  set(${out} "${s}" PARENT_SCOPE)
endfunction()

set(reach "wait 2500
expect visible MainMenu
tap play_free
wait 2500
expect visible GameDifficulty
wait 1500
tap ${DIFFICULTY}
wait 2500
expect visible GamePlayMode
wait 1500
tap ${MODE}
wait 2500
expect visible LevelSelect
tap level${LEVEL}
frames 2
expect visible Game
wait 3000
")
set(help "expect visible HelpOverlay
tap Continue
wait 800
tap Continue
wait 1500
")
set(story "expect visible StoryOverlay
tap Continue
wait 4000
expect visible sceneContainer
")
set(firstReach "${reach}${help}${story}")
string(APPEND reach "${story}")
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
# The level grid offers only the levels reached: a later level starts from a save that has
# reached it.
if(LEVEL GREATER 0)
  file(WRITE ${OUT}/storage/moss_lantern.json
       "{\"levelsPlayed\": ${LEVEL}, \"levelsUnlocked\": ${LEVEL}}")
endif()

if(PREVIEW)
  # The folder mirrored as links, but for its configuration.
  file(GLOB_RECURSE files RELATIVE ${APP_DIR} ${APP_DIR}/*)
  foreach(f ${files})
    get_filename_component(dir ${OUT}/app/${f} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    if(NOT f STREQUAL "ui/config.xml")
      file(CREATE_LINK ${APP_DIR}/${f} ${OUT}/app/${f} SYMBOLIC)
    endif()
  endforeach()
  file(READ ${APP_DIR}/ui/config.xml config)
  string(REPLACE "</settings>" "<enable_auto_show_3D>true</enable_auto_show_3D></settings>"
         config "${config}")
  file(WRITE ${OUT}/app/ui/config.xml "${config}")
  set(APP_DIR ${OUT}/app)
endif()

run_game(targets "${firstReach}screenshot play.png\ndump targets.json\n" log)
read_named(${OUT}/targets.json hidden_objects.ui.GuessItem cells)
list(LENGTH cells found)
if(NOT found EQUAL 9)
  message(FATAL_ERROR "expected 9 targets in the panel, the dump shows ${found}: ${cells}")
endif()
list(GET cells 0 first)
list(SUBLIST cells 1 -1 rest)
taps_of("${rest}" restTaps)
set(play "${reach}tap ${first}\nwait 150\nscreenshot found.png\nwait 250\n${restTaps}")

math(EXPR expected "9 * ${POINTS}")
if(TIMED)
  string(APPEND play "wait 1500\nscreenshot bonus_announcement.png\ntap Continue\n")
  run_game(bonus "${play}wait 1500\nscreenshot bonus.png\ndump bonus.json\n" log)
  read_named(${OUT}/bonus.json hidden_objects.ui.GuessItem bonusCells)
  list(LENGTH bonusCells n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "expected the first bonus screen to hold one target: ${bonusCells}")
  endif()
  taps_of("${bonusCells}" bonusTaps)
  string(APPEND play "wait 1500\n${bonusTaps}screenshot bonus_found.png\n")
  if(BONUS_ONLY)
    run_game(bonus_found "${play}dump bonus_found.json\n" log)
    read_named(${OUT}/bonus_found.json hidden_objects.ui.GuessItem nextCells)
    list(LENGTH nextCells n)
    if(NOT n EQUAL 2)
      message(FATAL_ERROR "expected the second bonus screen to hold two targets: ${nextCells}")
    endif()
    return()
  endif()
  string(APPEND play "wait 40000\n")
  math(EXPR expected "11 * ${POINTS}")
else()
  string(APPEND play "tap 1 1\nwait 1500\nscreenshot banner.png\n")
  if(PREVIEW)
    string(APPEND play "wait 3000\nexpect visible Game3DControlPanel\nscreenshot preview.png\n"
                       "tap Continue\n")
  endif()
endif()
string(APPEND play "wait 4000
expect visible GameOverOverlay
screenshot result.png
dump result.json
tap resultMainMenu
frames 3
expect visible MainMenu
")
run_game(play "${play}" log)
math(EXPR coins "(${expected} + 50) / 100")
if(NOT log MATCHES "Level result: score ${expected}, best 0 \\(new\\), stars 0, coins earned ${coins}, total ${coins}")
  message(FATAL_ERROR "no result line for score ${expected} and ${coins} coins:\n${log}")
endif()

file(READ ${OUT}/storage/moss_lantern.json saved)
string(JSON best GET "${saved}" level${LEVEL})
string(JSON balance GET "${saved}" numTokens)
if(NOT best EQUAL expected OR NOT balance EQUAL coins)
  message(FATAL_ERROR "saved best ${best} and coins ${balance}, expected ${expected} and ${coins}")
endif()

if(RESTART)
  # A second process on the same storage plays the level again: it knows the best score
  # and adds to the saved coins.
  math(EXPR total "2 * ${coins}")
  run_game(again "${play}" log)
  if(NOT log MATCHES "Level result: score ${expected}, best ${expected}, stars 0, coins earned ${coins}, total ${total}")
    message(FATAL_ERROR "the second process did not read the saved result:\n${log}")
  endif()
endif()
message(STATUS "${DIFFICULTY} ${MODE} level ${LEVEL}: score ${expected}, coins ${coins}")

# What the hosted scenarios that win a level share: the taps from the game's main menu, behind
# the host's splash, into the first easy picture level of free play, past the first run's help
# and the story; a first run that reads the level's targets from the display-tree dump; and
# the play that taps them all and waits for the result.
#   hosted_level_result(out)  runs the first run (OUT/targets.*) and sets out to the script
#                             that plays the level to its result overlay
include(${CMAKE_CURRENT_LIST_DIR}/PlayByName.cmake)

function(hosted_level_result out)
  # The host shows its splash and starts the game a second after its own start.
  set(reach "wait 2000
wait 2600
frames 2
wait 2500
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
  run_game(targets "${reach}${help}${story}dump targets.json\n")
  read_named(${OUT}/targets.json hidden_objects.ui.GuessItem cells)
  list(LENGTH cells found)
  if(NOT found EQUAL 9)
    message(FATAL_ERROR "expected 9 targets in the panel, the dump shows ${found}: ${cells}")
  endif()
  set(play "${reach}${story}")
  foreach(cell IN LISTS cells)
    string(APPEND play "tap ${cell}\nwait 400\n")
  endforeach()
  string(APPEND play "tap 1 1
wait 5500
expect visible GameOverOverlay
")
  set(${out} "${play}" PARENT_SCOPE)
endfunction()

# Plays the first free-play level in the host, by taps from the game's main menu, on a store
# build with three interstitial networks on their desktop stand-ins (AppNext, LoopMe and
# Heyzap, in the start-up's key order): the level's result asks for an interstitial, the
# advert drawn shows full screen with the game paused behind it, and its close resumes the
# game, whose result is still there and leads back to the main menu. A first run reads the
# level's targets from the display-tree dump; the second taps them by name.
#   GAME (the host) APP_DIR OUT SIZE SEED
#   STAND_INS  the host's --stand-in values, ";"-joined
#   SHOWN      the network whose advert must show; NOT_SHOWN one whose advert must not
cmake_minimum_required(VERSION 3.20)

include(${CMAKE_CURRENT_LIST_DIR}/../game/HostedLevel.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../MirrorApp.cmake)

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/app ${OUT}/storage)
# A store build: the desktop's own context shows a test message in place of an advert.
mirror_app(${APP_DIR} ${OUT}/app app/application.xml)
file(READ ${APP_DIR}/application.xml descriptor)
string(REPLACE "</description>"
       "<text lang=\"ctx\">googleplay</text><text lang=\"apn\">place-4417</text><text lang=\"loo\">loop-2290</text><text lang=\"zap\">hz-6105</text></description>"
       descriptor "${descriptor}")
file(WRITE ${OUT}/app/application.xml "${descriptor}")
set(APP_DIR ${OUT}/app)
set(EXTRA_ARGS)
foreach(standIn IN LISTS STAND_INS)
  list(APPEND EXTRA_ARGS --stand-in ${standIn})
endforeach()

hosted_level_result(play)
string(APPEND play "wait 500
expect visible standInAdvert
screenshot interstitial.png
tap standInAdvert
wait 1000
expect visible GameOverOverlay
screenshot resumed.png
tap resultMainMenu
frames 3
expect visible MainMenu
")
run_game(play "${play}" log)

set(expected "stand-in network ${SHOWN}: advert shown.*host: told the game qmwGamePausing.*stand-in network ${SHOWN}: advert closed.*host: told the game qmwGameResumed")
if(NOT log MATCHES "${expected}")
  message(FATAL_ERROR "the interstitial of ${SHOWN} did not show and close:\n${log}")
endif()
if(DEFINED NOT_SHOWN AND log MATCHES "stand-in network ${NOT_SHOWN}: advert shown")
  message(FATAL_ERROR "${NOT_SHOWN} showed an advert it refused:\n${log}")
endif()
foreach(secret place-4417 loop-2290 hz-6105)
  string(FIND "${log}" "${secret}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the log holds a network's key: ${secret}")
  endif()
endforeach()
message(STATUS "the level's interstitial showed on ${SHOWN} and its close resumed the game")

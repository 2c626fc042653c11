# The rewarded video after a won level, hosted, by taps from the main menu: an easy picture
# level played to its result (9 coins), then its "Earn" button and the opt-in panel. The
# desktop build's test network plays its "video" as an overlay whose buttons say how it
# ended. CHOICE "watch": "Watch video", then "Watched": the success panel, and the coins rise
# by the 18 of the offer exactly once, also as read back by a second run. "skip": "Watch
# video", then "Skipped": the failure panel, nothing added. "decline": the opt-in's "No
# thanks" and "I'm sure": no panel, nothing added.
# The level's interstitial comes first: the desktop shows its test message, which the player
# closes.
#   GAME APP_DIR OUT SIZE SEED CHOICE
cmake_minimum_required(VERSION 3.20)

include(${CMAKE_CURRENT_LIST_DIR}/../game/HostedLevel.cmake)

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
hosted_level_result(play)
# The desktop build shows the level's interstitial as its test message over the result.
string(APPEND play "expect visible testMessage
tap testMessageOk
frames 2
tap 3xBonus
frames 3
expect visible brandOptIn
screenshot reward_ask.png
")
if(CHOICE STREQUAL "decline")
  string(APPEND play "tap noThanksButton
frames 2
screenshot reward_decline.png
tap btn_cancel
frames 3
")
else()
  if(CHOICE STREQUAL "watch")
    set(ending rewardedVideoWatched)
    set(panel rewardSuccess)
    set(close btn_closeConfirmation)
  else()
    set(ending rewardedVideoSkipped)
    set(panel rewardFailure)
    set(close btn_closeFailure)
  endif()
  string(APPEND play "tap sureButton
frames 2
screenshot reward_claim.png
tap btn_claimReward
frames 3
wait 1000
expect visible ${ending}
screenshot reward_video.png
tap ${ending}
frames 3
expect visible ${panel}
screenshot reward_${CHOICE}.png
tap ${close}
frames 3
")
endif()
string(APPEND play "wait 4000
screenshot reward_after.png
dump reward_after.json
tap resultMainMenu
frames 3
wait 1500
expect visible MainMenu
")
run_game(play "${play}" log)

if(CHOICE STREQUAL "watch")
  set(told rewardVideoComplete)
  set(coins 27)
else()
  set(told rewardVideoFail)
  set(coins 9)
endif()
string(REGEX MATCHALL "on container message:rewardVideo[A-Za-z]+" messages "${log}")
if(NOT messages STREQUAL "on container message:${told}")
  message(FATAL_ERROR "expected the game to be told ${told} once, it heard: ${messages}\n${log}")
endif()
file(READ ${OUT}/reward_after.json after)
if(CHOICE STREQUAL "decline" AND after MATCHES "\"name\": *\"rewardFailure\"")
  message(FATAL_ERROR "a declined offer showed the failure panel")
endif()

function(check_save when)
  file(READ ${OUT}/storage/moss_lantern.json saved)
  string(JSON best GET "${saved}" level0)
  string(JSON balance GET "${saved}" numTokens)
  if(NOT best EQUAL 900 OR NOT balance EQUAL ${coins})
    message(FATAL_ERROR "${when}: saved best ${best} and coins ${balance}, expected 900 and ${coins}")
  endif()
endfunction()
check_save("after the video")

# A second run on the same storage reads the coins back and shows them on the main menu.
run_game(restart "wait 2000
wait 2600
frames 2
wait 2500
expect visible MainMenu
screenshot restart_menu.png
dump restart_menu.json
" log)
check_save("after a restart")
message(STATUS "${CHOICE}: the game was told ${told} once and the saved coins are ${coins}")

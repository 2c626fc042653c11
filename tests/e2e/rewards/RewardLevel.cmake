# The rewarded video after a won level, hosted, by taps from the main menu: an easy picture
# level played to its result, then its "Earn" button, the opt-in panel and either "Watch
# video" or the decline. The desktop build's test network has no overlay to play its video
# in, so a watched video fails: the failure panel shows and no coin is added. A declined offer
# shows no panel. The saved coins are those of the level alone. The level's interstitial comes
# first: the desktop shows its test message, which the player closes.
#   GAME APP_DIR OUT SIZE SEED CHOICE (watch or decline)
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
if(CHOICE STREQUAL "watch")
  string(APPEND play "tap sureButton
frames 2
screenshot reward_claim.png
tap btn_claimReward
frames 3
expect visible rewardFailure
screenshot reward_failure.png
tap btn_closeFailure
frames 3
")
else()
  string(APPEND play "tap noThanksButton
frames 2
screenshot reward_decline.png
tap btn_cancel
frames 3
")
endif()
string(APPEND play "wait 1000
screenshot reward_after.png
dump reward_after.json
tap resultMainMenu
frames 3
wait 1500
expect visible MainMenu
")
run_game(play "${play}" log)

if(NOT log MATCHES "on container message:rewardVideoFail")
  message(FATAL_ERROR "the game was not told of the failed video:\n${log}")
endif()
if(log MATCHES "rewardVideoComplete")
  message(FATAL_ERROR "a failed or declined video was reported as complete:\n${log}")
endif()
file(READ ${OUT}/reward_after.json after)
if(CHOICE STREQUAL "decline" AND after MATCHES "\"name\": *\"rewardFailure\"")
  message(FATAL_ERROR "a declined offer showed the failure panel")
endif()
file(READ ${OUT}/storage/moss_lantern.json saved)
string(JSON best GET "${saved}" level0)
string(JSON balance GET "${saved}" numTokens)
if(NOT best EQUAL 900 OR NOT balance EQUAL 9)
  message(FATAL_ERROR "saved best ${best} and coins ${balance}, expected 900 and the level's 9 alone")
endif()
message(STATUS "${CHOICE}: the game was told of the failure and the coins stayed at 9")

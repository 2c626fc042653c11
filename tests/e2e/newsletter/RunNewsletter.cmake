# Runs the host on the application folder with the newsletter switched on (setting eml),
# then checks that the menu's e-mail button was gone while the player was off the menu.
#   GAME APP SIZE SCRIPT  WORK  a folder for the run's application and storage folders
#   Y         the button's place on the design stage (sub-key yLocation), clear of the game's
#             coin counter and title at that orientation
#   RUN_GAME  the script that runs one headless game; screenshots go to WORK's parent
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/app ${WORK}/storage)
include(${CMAKE_CURRENT_LIST_DIR}/../MirrorApp.cmake)
mirror_app(${APP} ${WORK}/app app/application.xml)
file(READ ${APP}/application.xml descriptor)
string(REPLACE "</description>"
       "<text lang=\"eml\">name,mosslantern;yLocation,${Y}</text></description>"
       descriptor "${descriptor}")
file(WRITE ${WORK}/app/application.xml "${descriptor}")

set(EXPECT_OK 1)
get_filename_component(shots ${WORK} DIRECTORY)
set(PNG ${shots}/newsletter_back.png)
set(PNG_SIZE ${SIZE})
set(OUTPUT "EngineWrapper: game started.*RetentionManager: the sign-up mail opens fromMenu")
set(ARGS --headless --app-dir ${WORK}/app --storage-dir ${WORK}/storage --size ${SIZE}
         --script ${SCRIPT})
include(${RUN_GAME})

file(READ ${shots}/newsletter_left_menu.json left)
string(FIND "${left}" "\"emailButton\"" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the e-mail button stayed on the stage after the player left the menu")
endif()
string(FIND "${left}" "\"CoinsStatus\"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the dump after leaving the menu does not show the coin status panel")
endif()

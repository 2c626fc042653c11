# Runs the hosted game on the application folder with extra build settings, then checks
# that the overlays a player closed are off the stage.
#   GAME APP SIZE SCRIPT  WORK  a folder for the run's application and storage folders
#   SETTINGS  build-setting elements added to the descriptor (optional)
#   VARS      host variables put before those of setting var, "name,value|..." (optional)
#   OUTPUT    a regular expression the run's output must match
#   PNG       the scenario's last screenshot, in WORK's parent
#   DUMP, GONE  a dump the scenario writes in WORK's parent, and names it must not hold
#   RUN_GAME  the script that runs one headless game
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/app ${WORK}/storage)
include(${CMAKE_CURRENT_LIST_DIR}/../MirrorApp.cmake)
mirror_app(${APP} ${WORK}/app app/application.xml)
file(READ ${APP}/application.xml descriptor)
string(REPLACE "</description>" "${SETTINGS}</description>" descriptor "${descriptor}")
if(VARS)
  string(REPLACE "<text lang=\"var\">" "<text lang=\"var\">${VARS}|" descriptor "${descriptor}")
endif()
file(WRITE ${WORK}/app/application.xml "${descriptor}")

set(EXPECT_OK 1)
get_filename_component(shots ${WORK} DIRECTORY)
set(PNG ${shots}/${PNG})
set(PNG_SIZE ${SIZE})
set(ARGS --headless --app-dir ${WORK}/app --storage-dir ${WORK}/storage --size ${SIZE}
         --script ${SCRIPT})
include(${RUN_GAME})

if(DUMP)
  file(READ ${shots}/${DUMP} dump)
  foreach(name ${GONE})
    string(FIND "${dump}" "\"${name}\"" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${name} is still on the stage after the player closed it")
    endif()
  endforeach()
endif()

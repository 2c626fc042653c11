# Runs the launcher build: the host on a mirror of the application folder with setting `mod`
# "multi" and the run's own settings, and the launcher movie of the run's orientation, then
# hands the run to RunGame.cmake.
#   APP WORK SETTINGS GAME SIZE SCRIPT OUTPUT PNG PNG_SIZE   as RunWithSettings.cmake takes them
#   LAUNCHER  the packaged launcher movie the build ships as combopicker.clip
# With a local game-data server (optional):
#   SERVER    the server's runner (ho_game_data_server_run)
#   DAILY     the folder of daily files it serves    NEWS  the news page it serves
#   SEED      a folder copied into the storage folder before the run
#   CHANGED   a daily file whose stored copy must equal the served one after the run
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/app ${WORK}/storage)
include(${CMAKE_CURRENT_LIST_DIR}/../MirrorApp.cmake)
mirror_app(${APP} ${WORK}/app app/application.xml)
file(REMOVE ${WORK}/app/combopicker.clip)
file(CREATE_LINK ${APP}/${LAUNCHER} ${WORK}/app/combopicker.clip SYMBOLIC)
file(READ ${APP}/application.xml descriptor)
string(REPLACE "</description>" "<text lang=\"mod\">multi</text>${SETTINGS}</description>"
       descriptor "${descriptor}")
file(WRITE ${WORK}/app/application.xml "${descriptor}")
set(EXPECT_OK 1)
set(ARGS --headless --app-dir ${WORK}/app --storage-dir ${WORK}/storage --size ${SIZE}
         --script ${SCRIPT})
if(SERVER)
  file(COPY ${SEED}/ DESTINATION ${WORK}/storage)
  # The virtual clock does not wait for downloads: frames drawn in full give the local server
  # real time to answer before the script looks for what the downloads bring.
  list(APPEND ARGS --draw-every-frame)
  set(ARGS ${WORK}/app/application.xml ${DAILY} ${NEWS} -- ${GAME} ${ARGS})
  set(GAME ${SERVER})
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../game/RunGame.cmake)
if(CHANGED)
  file(SHA256 ${DAILY}/${CHANGED} served)
  file(SHA256 ${WORK}/storage/${CHANGED} stored)
  if(NOT served STREQUAL stored)
    message(FATAL_ERROR "the stored ${CHANGED} is not the served one")
  endif()
endif()

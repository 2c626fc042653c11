# Runs the host on the application folder with build settings of the run's own laid over the
# shipped descriptor, then hands the run to RunGame.cmake.
#   APP       the application folder     WORK  a folder for the run's folders
#   SETTINGS  `text` elements put into the descriptor's description (a setting given there
#             replaces the shipped one: the last element of a key wins)
#   GAME SIZE SCRIPT OUTPUT PNG PNG_SIZE  as RunGame.cmake takes them
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/app ${WORK}/storage)
include(${CMAKE_CURRENT_LIST_DIR}/../MirrorApp.cmake)
mirror_app(${APP} ${WORK}/app app/application.xml)
file(READ ${APP}/application.xml descriptor)
string(REPLACE "</description>" "${SETTINGS}</description>" descriptor "${descriptor}")
file(WRITE ${WORK}/app/application.xml "${descriptor}")
set(EXPECT_OK 1)
set(ARGS --headless --app-dir ${WORK}/app --storage-dir ${WORK}/storage --size ${SIZE}
         --script ${SCRIPT})
include(${CMAKE_CURRENT_LIST_DIR}/../game/RunGame.cmake)

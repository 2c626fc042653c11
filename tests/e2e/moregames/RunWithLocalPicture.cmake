# Runs the host over a mirror of the application folder whose build settings add loc "true",
# then checks the run as RunGame.cmake does. Arguments: APP, WORK, and those of RunGame.cmake.
file(REMOVE_RECURSE ${WORK}/app)
include(${CMAKE_CURRENT_LIST_DIR}/../MirrorApp.cmake)
mirror_app(${APP} ${WORK}/app app/application.xml)
file(READ ${APP}/application.xml descriptor)
string(REPLACE "</description>" "<text lang=\"loc\">true</text></description>" descriptor
       "${descriptor}")
file(WRITE ${WORK}/app/application.xml "${descriptor}")
include(${CMAKE_CURRENT_LIST_DIR}/../game/RunGame.cmake)

# Runs the game over a copy of the application folder with a few files changed: the copy
# links to the original files and writes only those it changes.
#   APP_DIR  the built application folder      COPY  where the copy goes
#   MANY_SCENES  1: every scene is listed twice, so that the free-play grid holds more levels
#                than one page (the second round shows the first round's thumbnails and has
#                no full-size pictures)
#   LOCK_GALLERY 1: the art gallery is locked until bought with coins
#   SAVE     a save file to start from (optional)   STORAGE  the storage folder
# and the variables of RunGame.cmake, whose ARGS must name COPY as the application folder.
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE ${COPY} ${STORAGE})
file(MAKE_DIRECTORY ${COPY} ${STORAGE})

# Links the entries of one folder of the original, but for those named in skip.
function(mirror folder skip)
  file(MAKE_DIRECTORY ${COPY}/${folder})
  file(GLOB entries RELATIVE ${APP_DIR}/${folder} ${APP_DIR}/${folder}/*)
  foreach(entry ${entries})
    if(NOT entry IN_LIST skip)
      file(CREATE_LINK ${APP_DIR}/${folder}/${entry} ${COPY}/${folder}/${entry} SYMBOLIC)
    endif()
  endforeach()
endfunction()

mirror(. "game;ui")
mirror(game "sceneData.xml;levelsThumbs.xml")
mirror(ui "config.xml")

file(READ ${APP_DIR}/game/sceneData.xml scenes)
file(STRINGS ${APP_DIR}/game/levelsThumbs.xml lines)
file(READ ${APP_DIR}/ui/config.xml config)
if(MANY_SCENES)
  string(REGEX MATCH "<scenes>(.*)</scenes>" inner "${scenes}")
  set(inner "${CMAKE_MATCH_1}")
  string(REGEX MATCHALL "<scene name=\"[0-9]+\"" names "${inner}")
  list(LENGTH names count)
  string(REPLACE "</scenes>" "${inner}</scenes>" scenes "${scenes}")
  set(extra "")
  foreach(line ${lines})
    if(line MATCHES "name=\"bg([0-9]+)\"")
      math(EXPR again "${CMAKE_MATCH_1} + ${count}")
      string(REPLACE "name=\"bg${CMAKE_MATCH_1}\"" "name=\"bg${again}\"" copy "${line}")
      list(APPEND extra "${copy}")
    endif()
  endforeach()
  list(FIND lines "</TextureAtlas>" end)
  list(INSERT lines ${end} ${extra})
endif()
if(LOCK_GALLERY)
  string(REPLACE "<lock_artGallery>false</lock_artGallery>"
                 "<lock_artGallery>true</lock_artGallery>" config "${config}")
endif()
file(WRITE ${COPY}/game/sceneData.xml "${scenes}")
list(JOIN lines "\n" atlas)
file(WRITE ${COPY}/game/levelsThumbs.xml "${atlas}\n")
file(WRITE ${COPY}/ui/config.xml "${config}")

if(SAVE)
  file(COPY_FILE ${SAVE} ${STORAGE}/moss_lantern.json)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../game/RunGame.cmake)

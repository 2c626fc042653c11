# Runs a scenario on the application folder with the difficulties and the art gallery locked
# (configuration flags lock_difficulty and lock_artGallery on) and a save of 150 coins whose
# daily reward is spent for the next five and a half hours, then checks what the save holds
# afterwards.
#   GAME APP SIZE SCRIPT   WORK  a folder for the run's application and storage folders
#   RUN_GAME  the script that runs one headless game; screenshots go to the working folder,
#             WORK's parent
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/app ${WORK}/storage)

# The application folder is mirrored as links, so that only the configuration is real.
include(${CMAKE_CURRENT_LIST_DIR}/../MirrorApp.cmake)
mirror_app(${APP} ${WORK}/app app/ui/config.xml)
file(READ ${APP}/ui/config.xml config)
foreach(flag lock_difficulty lock_artGallery)
  set(was "${config}")
  string(REPLACE "<${flag}>false</${flag}>" "<${flag}>true</${flag}>" config "${config}")
  if(config STREQUAL was)
    message(FATAL_ERROR "the configuration has no ${flag} switched off to switch on")
  endif()
endforeach()
file(WRITE ${WORK}/app/ui/config.xml "${config}")

# The headless clock starts at 2026-01-01T00:00:00Z (1767225600000 ms).
math(EXPR spinsBack "1767225600000 + (5 * 60 + 30) * 60000 + 30000")
file(WRITE ${WORK}/storage/moss_lantern.json
     "{\"numTokens\": 150, \"loterryAvailDate\": ${spinsBack}}")

set(EXPECT_OK 1)
get_filename_component(shots ${WORK} DIRECTORY)
set(PNG ${shots}/unlock_bought.png)
set(PNG_SIZE ${SIZE})
set(OUTPUT "Show Unlock Screen from game difficulty")
set(ARGS --headless --app-dir ${WORK}/app --storage-dir ${WORK}/storage --size ${SIZE}
         --script ${SCRIPT})
include(${RUN_GAME})

file(READ ${WORK}/storage/moss_lantern.json save)
string(JSON coins GET "${save}" numTokens)
if(NOT coins EQUAL 50)
  message(FATAL_ERROR "the save holds ${coins} coins, expected 50 after buying Normal for 100")
endif()
string(JSON locks GET "${save}" difficultyLocked)
if(locks MATCHES "normal" OR NOT locks MATCHES "hard")
  message(FATAL_ERROR "saved difficulty locks ${locks}, expected hard alone")
endif()

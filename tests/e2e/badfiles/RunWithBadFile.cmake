# Starts the game headless with one file of a working application or storage folder made bad,
# and checks that it still reaches the main menu and says what was wrong in one log line.
#   GAME     the executable              APP     the working application folder
#   WORK     a folder for this run       SCRIPT  the scenario to run
#   TARGET   "app/<path>" or "storage/<path>": the file (or folder) made bad
#   MAKE     folder (a folder in its place), absent (no file), copy (the file FROM in its place)
#            or nested (JSON nested far too deep)
#   FROM     the bad file, for copy      LINE    a regular expression of the one log line
#   KEPT     "storage/<path>" that must exist afterwards: the bad file kept aside (optional)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/app ${WORK}/storage)

# The application folder is mirrored as links, so that only the bad file (or folder) is real.
include(${CMAKE_CURRENT_LIST_DIR}/../MirrorApp.cmake)
mirror_app(${APP} ${WORK}/app ${TARGET})

set(bad ${WORK}/${TARGET})
get_filename_component(dir ${bad} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
if(MAKE STREQUAL "folder")
  file(MAKE_DIRECTORY ${bad}/inside)
elseif(MAKE STREQUAL "copy")
  file(COPY_FILE ${FROM} ${bad})
elseif(MAKE STREQUAL "nested")
  string(REPEAT "[" 100000 deep)
  file(WRITE ${bad} "{\"numTokens\": 750, \"a\": ${deep}")
endif()

execute_process(COMMAND ${GAME} --headless --app-dir ${WORK}/app --storage-dir ${WORK}/storage
                        --script ${SCRIPT}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 60
                WORKING_DIRECTORY ${WORK})
message("${out}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "game exited with ${code}, expected 0")
endif()
# Semicolons would split the matched lines into more list items.
string(REPLACE ";" "," out "${out}")
string(REGEX MATCHALL "[^\n]*${LINE}[^\n]*" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one log line matching '${LINE}', found ${count}")
endif()
# Nothing else speaks of the bad file: one fault, one line.
get_filename_component(bad_name ${TARGET} NAME)
string(REPLACE "." "\\." bad_name_re "${bad_name}")
string(REGEX MATCHALL "[^\n]*${bad_name_re}[^\n]*" naming "${out}")
list(LENGTH naming count)
if(count GREATER 1)
  string(REPLACE ";" "\n" naming "${naming}")
  message(FATAL_ERROR "expected one log line naming ${bad_name}, found ${count}:\n${naming}")
endif()
if(KEPT AND NOT EXISTS ${WORK}/${KEPT})
  message(FATAL_ERROR "the bad file was not kept aside as ${KEPT}")
endif()

# Runs the host headless for RUN_MS (default 100) ms of virtual time and checks its exit code and its log.
# Arguments: HOST, APP_DIR, WORK_DIR (fresh storage and documents folders), EXPECT_EXIT and
# EXPECT_LOG (a regular expression the output must match); optional DESCRIPTOR (a file copied
# into APP_DIR as application.xml) and FORBID_LOG (a ";"-list of texts the output must not hold).
# With DAMAGED_FROM (an application folder), APP_DIR gets a copy of its game module whose
# recorded digest does not match.
if(NOT DEFINED RUN_MS)
  set(RUN_MS 100)
endif()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR} ${APP_DIR})
if(DEFINED DESCRIPTOR)
  file(COPY_FILE ${DESCRIPTOR} ${APP_DIR}/application.xml)
endif()
if(DAMAGED_FROM)
  file(COPY_FILE ${DAMAGED_FROM}/game.clip ${APP_DIR}/game.clip)
  file(SHA256 ${DAMAGED_FROM}/application.xml other)
  file(WRITE ${APP_DIR}/game.clip.sha256 "${other}\n")
endif()
execute_process(
  COMMAND ${HOST} --headless --run-ms ${RUN_MS} --app-dir ${APP_DIR} --storage-dir ${WORK_DIR}/storage
          --documents-dir ${WORK_DIR}/documents
  RESULT_VARIABLE exit_code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 50)
set(log "${out}${err}")
message(STATUS "host output:\n${log}")
if(NOT exit_code STREQUAL EXPECT_EXIT)
  message(FATAL_ERROR "host exited with ${exit_code}, expected ${EXPECT_EXIT}")
endif()
if(NOT log MATCHES "${EXPECT_LOG}")
  message(FATAL_ERROR "host output does not match: ${EXPECT_LOG}")
endif()
foreach(text IN LISTS FORBID_LOG)
  string(FIND "${log}" "${text}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "host output holds what it must not: ${text}")
  endif()
endforeach()

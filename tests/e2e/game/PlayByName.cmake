# What the scenarios that play by taps on names share: a run of the game on a script, and the
# names read back from the display-tree dump of an earlier run of the same seed.
#   run_game(name script [log]) writes OUT/name.txt and runs it with GAME, APP_DIR, SIZE, SEED
#                               and any EXTRA_ARGS on the storage folder OUT/storage; its
#                               output goes to OUT/name.log (and to the variable log when
#                               named), and any exit but 0 fails the scenario
#   read_named(file class out)  the names of the visible objects of a class in a dump, in
#                               tree order

function(collect node cls out)
  string(JSON c GET "${node}" class)
  string(JSON name GET "${node}" name)
  string(JSON vis GET "${node}" visible)
  if(c STREQUAL "${cls}" AND vis)
    set_property(GLOBAL APPEND PROPERTY HO_FOUND "${name}")
  endif()
  string(JSON n ERROR_VARIABLE err LENGTH "${node}" children)
  if(NOT err AND n GREATER 0)
    math(EXPR last "${n} - 1")
    foreach(i RANGE ${last})
      string(JSON child GET "${node}" children ${i})
      collect("${child}" "${cls}" "${out}")
    endforeach()
  endif()
endfunction()

function(read_named file cls out)
  file(READ ${file} dump)
  set_property(GLOBAL PROPERTY HO_FOUND "")
  string(JSON tree GET "${dump}" gpu)
  collect("${tree}" "${cls}" found)
  get_property(found GLOBAL PROPERTY HO_FOUND)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(run_game name script)
  file(WRITE ${OUT}/${name}.txt "${script}")
  execute_process(COMMAND ${GAME} --headless --app-dir ${APP_DIR} --storage-dir ${OUT}/storage
                          --size ${SIZE} --seed ${SEED} ${EXTRA_ARGS} --script ${OUT}/${name}.txt
                  WORKING_DIRECTORY ${OUT} RESULT_VARIABLE code OUTPUT_VARIABLE log
                  ERROR_VARIABLE log TIMEOUT 900)
  file(WRITE ${OUT}/${name}.log "${log}")
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${name}: the game exited with ${code}\n${log}")
  endif()
  if(ARGC GREATER 2)
    set(${ARGV2} "${log}" PARENT_SCOPE)
  endif()
endfunction()

# mirror_app(APP DEST EXCEPT): mirrors the application folder APP into DEST as symbolic
# links, leaving out the file or folder EXCEPT ("app/<path>", relative to DEST's parent) so
# that a run can put a file of its own there.
function(mirror_app app dest except)
  file(GLOB_RECURSE files RELATIVE ${app} ${app}/*)
  foreach(f ${files})
    string(FIND "app/${f}/" "${except}/" at)
    if(NOT at EQUAL 0)
      get_filename_component(dir ${dest}/${f} DIRECTORY)
      file(MAKE_DIRECTORY ${dir})
      file(CREATE_LINK ${app}/${f} ${dest}/${f} SYMBOLIC)
    endif()
  endforeach()
endfunction()

# The fonts and hyphenation patterns the classic text fields read from the application
# folder, copied there at build time from the Debian packages that ship them.

# Finds the file of a Debian package whose path ends with `suffix`, or stops the configure.
function(ho_debian_file out package suffix)
  execute_process(COMMAND dpkg -L ${package} OUTPUT_VARIABLE listing RESULT_VARIABLE rc
                  ERROR_QUIET)
  if(rc EQUAL 0)
    string(REPLACE "\n" ";" paths "${listing}")
    foreach(path ${paths})
      if(path MATCHES "${suffix}$" AND EXISTS "${path}")
        set(${out} ${path} PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endif()
  message(FATAL_ERROR "Missing ${suffix} of the Debian package ${package}: install it "
                      "(apt-get install ${package}, see scripts/setup-deps).")
endfunction()

set(ho_classic_fonts)
foreach(entry
    "fonts-lobstertwo|LobsterTwo-Italic.otf"
    "fonts-lato|Lato-BoldItalic.ttf"
    "fonts-font-awesome|opentype/font-awesome/FontAwesome.otf"
    "fonts-noto-color-emoji|NotoColorEmoji.ttf"
    "fonts-liberation2|LiberationSans-Regular.ttf"
    "fonts-liberation2|LiberationSans-Bold.ttf"
    "fonts-liberation2|LiberationSans-Italic.ttf"
    "fonts-liberation2|LiberationSans-BoldItalic.ttf"
    "fonts-liberation2|LiberationSerif-Regular.ttf"
    "fonts-liberation2|LiberationSerif-Bold.ttf"
    "fonts-liberation2|LiberationSerif-Italic.ttf"
    "fonts-liberation2|LiberationSerif-BoldItalic.ttf"
    "fonts-liberation2|LiberationMono-Regular.ttf"
    "fonts-liberation2|LiberationMono-Bold.ttf")
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 package)
  list(GET parts 1 suffix)
  ho_debian_file(font ${package} ${suffix})
  list(APPEND ho_classic_fonts ${font})
endforeach()
ho_debian_file(ho_hyphen_en hyphen-en-us hyph_en_US.dic)

set(ho_classic_outputs)
foreach(font ${ho_classic_fonts})
  get_filename_component(name ${font} NAME)
  list(APPEND ho_classic_outputs ${HO_APP_DIR}/fonts/${name})
  add_custom_command(OUTPUT ${HO_APP_DIR}/fonts/${name}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${HO_APP_DIR}/fonts
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} ${HO_APP_DIR}/fonts/
                     DEPENDS ${font} VERBATIM)
endforeach()
add_custom_command(OUTPUT ${HO_APP_DIR}/hyphen/hyph_en_US.dic
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${HO_APP_DIR}/hyphen
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ho_hyphen_en}
                           ${HO_APP_DIR}/hyphen/hyph_en_US.dic
                   DEPENDS ${ho_hyphen_en} VERBATIM)
list(APPEND ho_classic_outputs ${HO_APP_DIR}/hyphen/hyph_en_US.dic)
add_custom_target(classic_assets ALL DEPENDS ${ho_classic_outputs})
add_dependencies(platform classic_assets)

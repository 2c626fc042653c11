option(HO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

# Warning and sanitizer flags travel on this interface target, never on global flags.
add_library(ho_options INTERFACE)
target_compile_options(ho_options INTERFACE -Wall -Wextra)
if(HO_SANITIZE)
  target_compile_options(ho_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined)
  target_link_options(ho_options INTERFACE -fsanitize=address,undefined)
endif()

# Gives an executable the leak checker's list of system libraries whose caches outlive it.
function(ho_leak_suppressions target)
  if(HO_SANITIZE)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/app/LeakSuppressions.cpp)
  endif()
endfunction()

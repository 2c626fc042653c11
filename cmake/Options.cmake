option(HO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

# A compiler cache, when one is installed, makes rebuilds of unchanged files nearly free.
find_program(HO_CCACHE ccache)
if(HO_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER ${HO_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${HO_CCACHE})
endif()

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

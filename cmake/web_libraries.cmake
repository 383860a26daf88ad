# The libraries of the browser build, built by scripts/setup-web into its cache (given as
# IDLEMINE_WEB_SYSROOT), under the names the desktop build finds them by, so that the layers
# are declared once for both.
if(NOT IDLEMINE_WEB_SYSROOT)
  message(FATAL_ERROR "The browser build needs -DIDLEMINE_WEB_SYSROOT=<scripts/setup-web's sysroot>")
endif()
set(web_include ${IDLEMINE_WEB_SYSROOT}/include)
function(web_library name)
  cmake_parse_arguments(W "" "" "LIBS;INCLUDES;DEPS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(lib ${W_LIBS})
    list(APPEND files ${IDLEMINE_WEB_SYSROOT}/lib/lib${lib}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${W_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${files};${W_DEPS}")
endfunction()
web_library(ZLIB::ZLIB LIBS z INCLUDES ${web_include})
web_library(PkgConfig::SQLITE3 LIBS sqlite3 INCLUDES ${web_include})
web_library(PkgConfig::PUGIXML LIBS pugixml INCLUDES ${web_include})
web_library(PkgConfig::TOMLPP INCLUDES ${web_include})
web_library(PkgConfig::SDL2 LIBS SDL2 INCLUDES ${web_include}/SDL2)
web_library(Stb::TrueType INCLUDES ${web_include})

# The C++ library of this emscripten has coroutines under their experimental names only; a
# header of ours gives the standard ones (web/compat/coroutine).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The settings and the routines catch exceptions: catching must be built in (emscripten
# leaves it out by default).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Every quoted include in the layered folders names its header from the top of the tree
# ("core/purse.h"), never relative to the including file ("purse.h", "../field/x.h"): the
# compiler looks beside the including file before the layer's include root, so a relative
# name would reach a header the layer may not see.
# Outside libraries whose headers sit in the system's include folder cannot be hidden by
# include roots, so the folders that may include them are listed here; curl and OpenSSL
# belong to the HTTP backend.
# Run: cmake -DSOURCE_DIR=<tree> -P cmake/check_includes.cmake (the LayerIncludes test)
set(folders platform ui localization core field holdings minigame progression persistence shell app web sim)
list(JOIN folders "|" alternatives)
set(library_headers "sqlite3\\.h" "pugixml\\.hpp" "toml\\+\\+/" "curl/" "openssl/" "SDL" "zlib\\.h" "stb/")
set(library_homes "platform/[^/]*$" "(localization|persistence)/" "platform/settings\\.cpp$"
  "platform/backends/net/" "platform/backends/net/" "platform/backends/" "platform/backends/sdl/png_file\\.cpp$"
  "platform/backends/sdl/true_type_font\\.cpp$")
set(bad "")
foreach(dir ${folders})
  file(GLOB_RECURSE files ${SOURCE_DIR}/${dir}/*.h ${SOURCE_DIR}/${dir}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      string(REGEX MATCH "\"[^\"]*\"" name "${line}")
      if(NOT name MATCHES "^\"(${alternatives})/" OR name MATCHES "\\.\\./")
        file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
        string(APPEND bad "  ${rel}: ${line}\n")
      endif()
    endforeach()
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*<")
    foreach(line ${lines})
      foreach(header home IN ZIP_LISTS library_headers library_homes)
        file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
        if(line MATCHES "<${header}" AND NOT rel MATCHES "^${home}")
          string(APPEND bad "  ${rel}: ${line} (only in ${home})\n")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

# Tests keep to the layers too: a test under tests/<folder>/ includes only what the library
# of <folder> sees (and the shared tests/support, the back ends that tests drive, and the
# reference server), so that a test of core cannot reach shell. A test that plays several
# game folders together (a whole scene) lives under tests/shell/ or tests/app/. Test headers
# are named from tests/ ("core/main_screen_fixture.h"), like every other header.
set(sees_platform platform)
set(sees_localization platform localization)
set(sees_ui ${sees_localization} ui)
set(sees_core ${sees_ui} core)
foreach(game field holdings minigame progression persistence)
  set(sees_${game} ${sees_core} ${game})
endforeach()
set(sees_shell ${sees_core} field holdings minigame progression persistence shell)
set(sees_app ${sees_shell} app sim)
set(sees_sim ${sees_app})
set(sees_support platform)
# The browser tests (scripts/test-web) are JavaScript that drives the page; no C++ there.
set(sees_web ${sees_shell} web)
set(sees_fuzz ${sees_persistence} fuzz)  # the fuzzing harnesses: the readers of outside input
set(sees_pictures "")  # the checked pictures' references: text, no code
file(GLOB test_folders RELATIVE ${SOURCE_DIR}/tests ${SOURCE_DIR}/tests/*)
foreach(folder ${test_folders})
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/tests/${folder})
    continue()
  endif()
  if(NOT DEFINED sees_${folder})
    string(APPEND bad "  tests/${folder}/: a test folder that is not a library's (add its row above)\n")
    continue()
  endif()
  list(JOIN sees_${folder} "|" seen)
  file(GLOB_RECURSE files ${SOURCE_DIR}/tests/${folder}/*.h ${SOURCE_DIR}/tests/${folder}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      string(REGEX MATCH "\"[^\"]*\"" name "${line}")
      if(NOT name MATCHES "^\"(${seen}|support|server)/" OR name MATCHES "\\.\\./")
        file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
        string(APPEND bad "  ${rel}: ${line} (tests/${folder}/ sees ${sees_${folder}})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(bad)
  message(FATAL_ERROR "Includes that bypass the layers (name headers from the top of the tree; outside libraries only in their layer; a test only what its library sees):\n${bad}")
endif()

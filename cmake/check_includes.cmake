# Every quoted include in the layered folders names its header from the top of the tree
# ("core/purse.h"), never relative to the including file ("purse.h", "../field/x.h"): the
# compiler looks beside the including file before the layer's include root, so a relative
# name would reach a header the layer may not see.
# Outside libraries whose headers sit in the system's include folder cannot be hidden by
# include roots, so the folders that may include them are listed here; curl and OpenSSL
# belong to the HTTP backend.
# Run: cmake -DSOURCE_DIR=<tree> -P cmake/check_includes.cmake
set(folders platform ui localization core field holdings minigame progression persistence shell app web sim)
list(JOIN folders "|" alternatives)
set(library_headers "sqlite3\\.h" "pugixml\\.hpp" "toml\\+\\+/" "curl/" "openssl/" "SDL" "zlib\\.h")
set(library_homes "platform/[^/]*$" "(localization|persistence)/" "platform/settings\\.cpp$"
  "platform/backends/net/" "platform/backends/net/" "platform/backends/" "platform/backends/sdl/png_file\\.cpp$")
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
if(bad)
  message(FATAL_ERROR "Includes that bypass the layers (name headers from the top of the tree; outside libraries only in their layer):\n${bad}")
endif()

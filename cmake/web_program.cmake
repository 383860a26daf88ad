# The browser build's own layers: the web backend (platform/backends/web) and the program
# (web/main.cpp), linked into idlemine.js + idlemine.wasm + idlemine.data.
idlemine_layer(NAME idlemine_web DIR platform/backends/web DEPS idlemine_platform idlemine_sdl
  ALSO platform/backends/front_end.h
  LINK PkgConfig::SDL2)
idlemine_layer(NAME idlemine DIR web EXECUTABLE DEPS idlemine_shell idlemine_web idlemine_sdl)
set_target_properties(idlemine PROPERTIES SUFFIX ".js")
set(page ${CMAKE_SOURCE_DIR}/web/page)
target_link_options(idlemine PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sFETCH=1 -lidbfs.js -sEXIT_RUNTIME=0
  # SDL's Web Audio code calls library functions from its inline JavaScript (their names
  # begin with a dollar sign, which a file keeps from the shell).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${page}/library_funcs.json
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','UTF8ToString','ccall','cwrap','addRunDependency','removeRunDependency']"
  "-sEXPORTED_FUNCTIONS=['_main','_idlemine_page_hidden','_idlemine_page_shown','_idlemine_back','_idlemine_step_ms','_idlemine_frames','_idlemine_object','_idlemine_texts','_idlemine_set_text','_idlemine_text_done']"
  "SHELL:--pre-js ${page}/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/game/assets"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/localization/language_data.xml@/game/localization/language_data.xml")
set_property(TARGET idlemine APPEND PROPERTY LINK_DEPENDS ${page}/pre.js)

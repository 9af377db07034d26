# The browser build of the game: build/web/index.html with index.js,
# index.wasm and index.data (the levels and the settings, preloaded into the
# page's file system at /skarnel, with the interface font), and the font
# again for the loading page, which is set in it before the game runs.
set(web_dir ${CMAKE_CURRENT_SOURCE_DIR}/web)
set_target_properties(skarnel PROPERTIES OUTPUT_NAME index SUFFIX ".html")
target_link_options(skarnel PRIVATE
  # WebGL 2 is OpenGL ES 3.0; the GL entry points come through
  # SDL_GL_GetProcAddress as on the desktop.
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  # The scene builders recurse deeper than the default 5 MB allows in a few
  # places (a level's pieces and carriers).
  -sTOTAL_STACK=8MB
  # Debian's emscripten cannot run its HTML minifier; the page is small.
  -sMINIFY_HTML=0
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=[ccall,FS,addRunDependency,removeRunDependency]"
  "-sEXPORTED_FUNCTIONS=[_main,_skarnel_page_hidden,_skarnel_save_failed,_skarnel_run_script,_malloc,_free]"
  --shell-file ${web_dir}/shell.html --pre-js ${web_dir}/page.js
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/levels@/skarnel/content/levels"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/fonts/Comfortaa-Bold.ttf@/skarnel/content/fonts/Comfortaa-Bold.ttf"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/config@/skarnel/config"
  --exclude-file "*.md")
set_property(TARGET skarnel APPEND PROPERTY LINK_DEPENDS
  ${web_dir}/shell.html ${web_dir}/page.js)
add_custom_command(TARGET skarnel POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
    ${CMAKE_SOURCE_DIR}/content/fonts/Comfortaa-Bold.ttf ${CMAKE_BINARY_DIR}/Comfortaa-Bold.ttf)

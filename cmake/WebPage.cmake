# The web page: the game linked to WebAssembly with its assets packed into one data file, beside the
# page and its script from web/, all in <build>/site, the folder scripts/web.sh serves.
set(TIDY_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(TIDY_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
if(NOT EXISTS ${TIDY_FONT})
  message(FATAL_ERROR "The page packs ${TIDY_FONT}: install the Debian package fonts-dejavu-core")
endif()
# SDL2 built outside Emscripten's ports needs two helpers of the runtime. Their names start with '$',
# which no quoting carries whole through CMake, ninja and the shell: a response file does.
file(WRITE ${CMAKE_BINARY_DIR}/runtime-helpers.rsp [=[-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=["$autoResumeAudioContext","$dynCall"]]=])
set_target_properties(tidytown PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TIDY_SITE_DIR} SUFFIX ".js")
target_link_options(tidytown PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','UTF8ToString','addRunDependency','removeRunDependency']"
  "@${CMAKE_BINARY_DIR}/runtime-helpers.rsp"
  # SHELL: keeps each pair whole (CMake drops repeated options).
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${TIDY_FONT}@${TIDY_FONT}")
# The fallback face for the Chinese texts, when the build could make it (FallbackFont.cmake).
if(TIDY_HAVE_FALLBACK_FONT)
  add_dependencies(tidytown tidy_fallback_font)
  target_link_options(tidytown PRIVATE "SHELL:--preload-file ${TIDY_FALLBACK_FONT}@${TIDY_FALLBACK_RUNTIME_PATH}")
  set_property(TARGET tidytown APPEND PROPERTY LINK_DEPENDS ${TIDY_FALLBACK_FONT})
endif()
# The data file changes whenever an asset does.
file(GLOB_RECURSE TIDY_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET tidytown APPEND PROPERTY LINK_DEPENDS ${TIDY_ASSET_FILES})
# The page and its script beside the build.
file(GLOB TIDY_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/page/*)
list(FILTER TIDY_PAGE_FILES EXCLUDE REGEX "\\.in$")  # templates the site's versioning fills in
add_custom_target(tidytown_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TIDY_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TIDY_PAGE_FILES} ${TIDY_SITE_DIR}/
  DEPENDS ${TIDY_PAGE_FILES}
  COMMENT "Copying the page into ${TIDY_SITE_DIR}")
# Last, once the game and the page are in place: the build's version and sizes, and the service worker
# that keeps exactly these files for the next start.
add_custom_target(tidytown_site ALL
  COMMAND ${CMAKE_COMMAND} -DSITE=${TIDY_SITE_DIR} -DPAGE=${CMAKE_SOURCE_DIR}/web/page
          -P ${CMAKE_SOURCE_DIR}/cmake/WebBuildInfo.cmake
  DEPENDS tidytown tidytown_page
  COMMENT "Versioning the site")

# A page that counts its heap calls (bench/web/figures.mjs builds one to show a steady frame makes none).
option(TIDY_WEB_COUNT_ALLOCATIONS "Link the page with a counter of its heap calls (benchmarks only)" OFF)
if(TIDY_WEB_COUNT_ALLOCATIONS)
  target_sources(tidytown PRIVATE ${CMAKE_SOURCE_DIR}/bench/web/allocation_count.cpp)
endif()

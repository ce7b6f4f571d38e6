# The libraries of the web build (Emscripten), under the same target names the desktop build gets from
# Debian's packages, so the rest of CMakeLists.txt is one for both. They are compiled from Debian's
# source packages into one prefix by scripts/web/build_deps.sh.
set(TIDY_WEB_PREFIX "$ENV{HOME}/.cache/tidytown-web/prefix" CACHE PATH
    "Prefix of the web build's libraries (scripts/web/build.sh passes the one build_deps.sh filled)")
if(NOT EXISTS "${TIDY_WEB_PREFIX}/.stamp")
  message(FATAL_ERROR "No web libraries in ${TIDY_WEB_PREFIX}: run scripts/web/build_deps.sh first")
endif()
set(W "${TIDY_WEB_PREFIX}")

function(tidy_web_library name)
  cmake_parse_arguments(arg "" "" "LIBS;INCLUDES;DEFINES;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs "")
  foreach(l ${arg_LIBS})
    list(APPEND libs "${W}/lib/${l}")
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_LINK_LIBRARIES "${libs};${arg_LINK}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
    INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
    INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINES}")
endfunction()

# Header-only on both targets, or made so (fmt).
tidy_web_library(glm::glm INCLUDES ${W}/include)
tidy_web_library(nlohmann_json::nlohmann_json INCLUDES ${W}/include)
tidy_web_library(CLI11::CLI11 INCLUDES ${W}/include)
tidy_web_library(fmt::fmt INCLUDES ${W}/include DEFINES FMT_HEADER_ONLY=1)
tidy_web_library(Threads::Threads)           # no threads in the page
tidy_web_library(CURL::libcurl LINK "-sFETCH=1")  # HTTP goes through the browser's fetch
tidy_web_library(PkgConfig::EPOXY)           # WebGL2 comes with the toolchain
tidy_web_library(PkgConfig::STB LIBS libstb.a INCLUDES ${W}/include/stb)
tidy_web_library(SQLite::SQLite3 LIBS libsqlite3.a INCLUDES ${W}/include)
tidy_web_library(SDL2::SDL2 LIBS libSDL2.a INCLUDES ${W}/include/SDL2)
tidy_web_library(SDL2_mixer::SDL2_mixer LIBS libSDL2_mixer.a INCLUDES ${W}/include/SDL2)
set(BULLET_INCLUDE_DIR ${W}/include/bullet)
set(BULLET_COLLISION_LIB ${W}/lib/libBulletCollision.a)
set(BULLET_MATH_LIB ${W}/lib/libLinearMath.a)
set(RECAST_INCLUDE_DIR ${W}/include/recastnavigation)
set(RECAST_LIB ${W}/lib/libRecast.a)
set(DETOUR_LIB ${W}/lib/libDetour.a)
unset(W)

# Component types register themselves from their own files, so the game links whole (as on the
# desktop); CMake knows no whole-archive link for this platform, wasm-ld has one.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
# The game catches exceptions (bad JSON in an asset, say); Emscripten's default aborts on any throw.
add_compile_options(-fexceptions)
# Coroutines come from <experimental/coroutine> there (platform/loop/coroutine_compat.h), which
# clang 14 calls deprecated at every routine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

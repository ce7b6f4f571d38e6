# Batched ("unity") compilation: a target's .cpp files are compiled in groups, each group one
# translation unit, so the heavy headers (JSON, fmt, glm, GoogleTest) are parsed and their templates
# instantiated once per group instead of once per file. It pays on a cold build with few cores; an edit
# rebuilds its whole group, so it is off by default and scripts/test.sh turns it on.
#
# CMake's own unity build writes absolute paths into its generated files, which would give every
# clone its own ccache entries. These groups include their files by a path relative to the source
# folder instead, so a clone in another folder hits the same entries (scripts/build.sh sets
# CCACHE_BASEDIR to the source folder).
option(TIDY_UNITY "Compile each target's sources in groups (faster cold builds, slower edits)" OFF)
set(TIDY_UNITY_BATCH 12 CACHE STRING "Source files per group of a batched build")

# tidy_unity(<target> [BATCH n]): replaces the target's .cpp sources by groups of at most n files.
# A file that cannot share a translation unit with others opts out with the source property
# TIDY_NO_UNITY.
function(tidy_unity target)
  if(NOT TIDY_UNITY)
    return()
  endif()
  cmake_parse_arguments(arg "" "BATCH" "" ${ARGN})
  set(batch ${TIDY_UNITY_BATCH})
  if(arg_BATCH)
    set(batch ${arg_BATCH})
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(grouped "")
  foreach(src ${sources})
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${source_dir})
    get_source_file_property(alone ${abs} TIDY_NO_UNITY)
    if(alone)
      continue()
    endif()
    list(APPEND grouped ${abs})
  endforeach()
  list(LENGTH grouped count)
  if(count LESS 2)
    return()
  endif()
  list(SORT grouped)
  set(index 0)
  set(in_group 0)
  set(content "")
  set(unity_dir ${CMAKE_CURRENT_BINARY_DIR}/unity)
  foreach(abs ${grouped})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${abs})
    string(APPEND content "#include \"${rel}\"\n")
    set_source_files_properties(${abs} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
    math(EXPR in_group "${in_group} + 1")
    if(in_group EQUAL batch)
      file(CONFIGURE OUTPUT ${unity_dir}/${target}_${index}.cpp CONTENT "${content}" @ONLY)
      target_sources(${target} PRIVATE ${unity_dir}/${target}_${index}.cpp)
      math(EXPR index "${index} + 1")
      set(in_group 0)
      set(content "")
    endif()
  endforeach()
  if(in_group GREATER 0)
    file(CONFIGURE OUTPUT ${unity_dir}/${target}_${index}.cpp CONTENT "${content}" @ONLY)
    target_sources(${target} PRIVATE ${unity_dir}/${target}_${index}.cpp)
  endif()
  # The groups name their files from the source folder.
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  # GCC takes an included .cpp for a header and warns about its anonymous-namespace types in
  # members, which is right for a header and wrong here.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

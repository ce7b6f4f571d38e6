# The face the UI takes a character from when DejaVu has none (the Chinese texts): fonts-droid-fallback
# cut down by pyftsubset (fonttools) to the characters of the language table, some 40 KB instead of 4 MB.
# The desktop reads it where the build writes it; the page carries it in its data file (WebPage.cmake).
# Font.cpp is told the path, on that one file (a path on every compile line would split ccache's entries).
set(TIDY_FALLBACK_SOURCE /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf)
set(TIDY_FALLBACK_FONT ${CMAKE_BINARY_DIR}/fonts/FallbackCJK.ttf)
set(TIDY_LANGUAGE_TABLE ${CMAKE_SOURCE_DIR}/assets/Config/LanguageConfig.json)
find_program(TIDY_PYFTSUBSET pyftsubset)
set(TIDY_HAVE_FALLBACK_FONT OFF)
if(TIDY_PYFTSUBSET AND EXISTS ${TIDY_FALLBACK_SOURCE})
  set(TIDY_HAVE_FALLBACK_FONT ON)
  # Hinting is left out: stb_truetype does not read it.
  add_custom_command(OUTPUT ${TIDY_FALLBACK_FONT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
    COMMAND ${TIDY_PYFTSUBSET} ${TIDY_FALLBACK_SOURCE} --text-file=${TIDY_LANGUAGE_TABLE} --no-hinting
            --output-file=${TIDY_FALLBACK_FONT}
    DEPENDS ${TIDY_LANGUAGE_TABLE} ${TIDY_FALLBACK_SOURCE}
    COMMENT "Cutting the fallback face down to the language table's characters")
  add_custom_target(tidy_fallback_font ALL DEPENDS ${TIDY_FALLBACK_FONT})
else()
  message(WARNING "No fallback face for the Chinese texts (they will draw as boxes): "
                  "install fonts-droid-fallback and fonttools (bash scripts/setup.sh)")
  add_custom_target(tidy_fallback_font)
endif()
if(EMSCRIPTEN)
  set(TIDY_FALLBACK_RUNTIME_PATH /fonts/FallbackCJK.ttf)
else()
  set(TIDY_FALLBACK_RUNTIME_PATH ${TIDY_FALLBACK_FONT})
endif()
set_source_files_properties(src/platform/ui/Font.cpp PROPERTIES TIDY_NO_UNITY ON
  COMPILE_DEFINITIONS TIDY_FALLBACK_FONT="${TIDY_FALLBACK_RUNTIME_PATH}")

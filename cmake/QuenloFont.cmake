# "Quenlo MZ80": the font of the MZ80 characters no installed font draws,
# made at build time by tools/fonts/make_mz80_font.py with the fontforge
# module (Debian: python3-fontforge). The application embeds it and the
# picture generator draws with it.
find_program(QUENLO_FONTFORGE_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT QUENLO_FONTFORGE_PYTHON)
  find_program(QUENLO_FONTFORGE_PYTHON NAMES python3 REQUIRED)
endif()
execute_process(COMMAND ${QUENLO_FONTFORGE_PYTHON} -c "import fontforge"
  RESULT_VARIABLE quenlo_fontforge_missing OUTPUT_QUIET ERROR_QUIET)
if(quenlo_fontforge_missing)
  message(FATAL_ERROR "${QUENLO_FONTFORGE_PYTHON} has no fontforge module: install python3-fontforge "
                      "(tools/install-deps.sh)")
endif()

set(QUENLO_MZ80_FONT ${CMAKE_BINARY_DIR}/fonts/QuenloMZ80.ttf)
add_custom_command(OUTPUT ${QUENLO_MZ80_FONT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
  COMMAND ${QUENLO_FONTFORGE_PYTHON} ${PROJECT_SOURCE_DIR}/tools/fonts/make_mz80_font.py ${QUENLO_MZ80_FONT}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/fonts/make_mz80_font.py
  VERBATIM)
add_custom_target(quenlo_mz80_font DEPENDS ${QUENLO_MZ80_FONT})

# What `cmake --install` lays out besides the two programs (their own
# install(TARGETS) put them into bin/, and mz80tape's companion for the sound
# commands into libexec/quenlo/):
#
#   share/quenlo/resources/*.png             pictures ("<appdir>/../share/quenlo/resources")
#   share/quenlo/マニュアル.html              the manual, with its pictures in share/quenlo/manual/
#   share/applications/quenlo.desktop        menu entry, opens tape images
#   share/icons/hicolor/scalable/apps/quenlo.svg
#   share/mime/packages/quenlo.xml           application/x-mz80-tape: *.mzt *.mzf *.m12
#   share/metainfo/io.github.quenlo.quenlo.metainfo.xml   AppStream description
#   share/man/man1/mz80tape.1, quenlo.1     made by help2man from --help at build time
#   share/doc/quenlo/LICENSE, README.md
include(GNUInstallDirs)

# The date of the release named by the project version, for the AppStream
# description.
set(QUENLO_RELEASE_DATE 2026-12-13)

set(QUENLO_RESOURCES ${PROJECT_SOURCE_DIR}/resources)
set(QUENLO_SHARE ${CMAKE_INSTALL_DATADIR}/quenlo)

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quenlo)

# Man pages from each program's --help and --version.
find_program(QUENLO_HELP2MAN help2man)
if(QUENLO_HELP2MAN)
  set(man_dir ${PROJECT_BINARY_DIR}/man)
  set(man_pages)
  macro(quenlo_man_page program summary)
    add_custom_command(OUTPUT ${man_dir}/${program}.1
      COMMAND ${CMAKE_COMMAND} -E make_directory ${man_dir}
      COMMAND ${QUENLO_HELP2MAN} --no-info --no-discard-stderr --name=${summary}
              --include=${PROJECT_SOURCE_DIR}/cmake/${program}.h2m
              --output=${man_dir}/${program}.1 $<TARGET_FILE:${program}>
      DEPENDS ${program} ${PROJECT_SOURCE_DIR}/cmake/${program}.h2m
      COMMENT "Man page of ${program}"
      VERBATIM)
    list(APPEND man_pages ${man_dir}/${program}.1)
  endmacro()
  quenlo_man_page(mz80tape "convert MZ80 tape images and BASIC listings")
  if(QUENLO_BUILD_GUI)
    quenlo_man_page(quenlo "edit the BASIC programs and machine code of MZ80 tape images")
  endif()
  add_custom_target(man_pages ALL DEPENDS ${man_pages})
  install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(STATUS "help2man not found: the man pages are not made")
endif()

if(QUENLO_BUILD_GUI)
  configure_file(${QUENLO_RESOURCES}/quenlo.metainfo.xml.in
                 ${PROJECT_BINARY_DIR}/io.github.quenlo.quenlo.metainfo.xml @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/io.github.quenlo.quenlo.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  # Only the pictures the application loads; the manual's own pictures and
  # the desktop files below go elsewhere.
  file(GLOB QUENLO_PICTURES CONFIGURE_DEPENDS ${QUENLO_RESOURCES}/*.png)
  install(FILES ${QUENLO_PICTURES} DESTINATION ${QUENLO_SHARE}/resources)

  install(FILES "${QUENLO_RESOURCES}/マニュアル.html" DESTINATION ${QUENLO_SHARE})
  install(DIRECTORY ${QUENLO_RESOURCES}/manual DESTINATION ${QUENLO_SHARE})

  install(FILES ${QUENLO_RESOURCES}/quenlo.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${QUENLO_RESOURCES}/quenlo.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${QUENLO_RESOURCES}/quenlo-mime.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME quenlo.xml)

  # Refresh the desktop's caches when installing for real (not into a
  # staging DESTDIR); a missing tool or a failure only costs a log-in.
  install(CODE "set(QUENLO_DATADIR \"${CMAKE_INSTALL_DATADIR}\")")
  install(CODE [[
    if("$ENV{DESTDIR}" STREQUAL "")
      set(share "${QUENLO_DATADIR}")
      if(NOT IS_ABSOLUTE "${share}")
        set(share "${CMAKE_INSTALL_PREFIX}/${share}")
      endif()
      foreach(step
          "update-mime-database;${share}/mime"
          "update-desktop-database;-q;${share}/applications"
          "gtk-update-icon-cache;-q;-t;-f;${share}/icons/hicolor")
        list(GET step 0 tool)
        find_program(found_tool ${tool})
        if(found_tool)
          list(SUBLIST step 1 -1 args)
          execute_process(COMMAND ${found_tool} ${args} RESULT_VARIABLE ignored
                          OUTPUT_QUIET ERROR_QUIET)
        endif()
        unset(found_tool CACHE)
        unset(found_tool)
      endforeach()
    endif()
  ]])
endif()

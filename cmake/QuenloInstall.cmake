# What `cmake --install` lays out besides the two programs (their own
# install(TARGETS) put them into bin/):
#
#   share/quenlo/resources/*.png             pictures ("<appdir>/../share/quenlo/resources")
#   share/quenlo/マニュアル.html              the manual, with its pictures in share/quenlo/manual/
#   share/applications/quenlo.desktop        menu entry, opens tape images
#   share/icons/hicolor/scalable/apps/quenlo.svg
#   share/mime/packages/quenlo.xml           application/x-mz80-tape: *.mzt *.mzf *.m12
include(GNUInstallDirs)

set(QUENLO_RESOURCES ${PROJECT_SOURCE_DIR}/resources)
set(QUENLO_SHARE ${CMAKE_INSTALL_DATADIR}/quenlo)

if(QUENLO_BUILD_GUI)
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

# `cmake --install` of the build into a staging folder: the programs, the man
# pages, the AppStream description (valid), the licence and the desktop files
# must all be there.
#
#   cmake -DBUILD_DIR=... -DSTAGE=... -DGUI=ON|OFF -DSOUND_HELPER=0|1 -DVERSION=x.y.z
#         -P check_install.cmake
file(REMOVE_RECURSE "${STAGE}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE}
          ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${out}")
endif()

set(root "${STAGE}/usr")
set(expected
  bin/mz80tape
  share/man/man1/mz80tape.1
  share/doc/quenlo/LICENSE
  share/doc/quenlo/README.md)
if(SOUND_HELPER)
  list(APPEND expected libexec/quenlo/mz80tape-sound)
endif()
if(GUI)
  list(APPEND expected
    bin/quenlo
    share/man/man1/quenlo.1
    share/metainfo/io.github.quenlo.quenlo.metainfo.xml
    share/applications/quenlo.desktop
    share/quenlo/resources/P51.png)
endif()
foreach(f ${expected})
  if(NOT EXISTS "${root}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

# The installed mz80tape builds a tape and, through its companion where it has
# one, records it.
file(WRITE "${STAGE}/t.txt" "10 PRINT \"A\"\n")
foreach(step "build;${STAGE}/t.txt;-o;${STAGE}/t.mzt" "to-wav;${STAGE}/t.mzt;-o;${STAGE}/t.wav")
  execute_process(COMMAND "${root}/bin/mz80tape" ${step}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the installed mz80tape ${step} failed (${status}):\n${out}")
  endif()
endforeach()
if(NOT EXISTS "${STAGE}/t.wav")
  message(FATAL_ERROR "the installed mz80tape to-wav wrote no recording")
endif()

file(READ "${root}/share/doc/quenlo/LICENSE" licence)
if(NOT licence MATCHES "^MIT License")
  message(FATAL_ERROR "LICENSE is not the MIT licence")
endif()

# Each man page names its program and the project version.
set(version "${VERSION}")
set(pages mz80tape)
if(GUI)
  list(APPEND pages quenlo)
endif()
foreach(p ${pages})
  file(READ "${root}/share/man/man1/${p}.1" page)
  string(TOUPPER "${p}" upper)
  if(NOT page MATCHES "\\.TH ${upper} \"1\"" OR NOT page MATCHES "${p} ${version}")
    message(FATAL_ERROR "man page of ${p} lacks its title or version ${version}")
  endif()
endforeach()

if(GUI)
  set(metainfo "${root}/share/metainfo/io.github.quenlo.quenlo.metainfo.xml")
  file(READ "${metainfo}" xml)
  if(NOT xml MATCHES "<release version=\"${version}\"")
    message(FATAL_ERROR "the metainfo does not name release ${version}")
  endif()
  find_program(APPSTREAMCLI appstreamcli)
  if(APPSTREAMCLI)
    execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${metainfo}
                    RESULT_VARIABLE valid OUTPUT_VARIABLE report ERROR_VARIABLE report)
    if(NOT valid EQUAL 0)
      message(FATAL_ERROR "appstreamcli validate failed:\n${report}")
    endif()
  else()
    message(WARNING "appstreamcli not found: the metainfo was not validated")
  endif()
endif()
file(REMOVE_RECURSE "${STAGE}")

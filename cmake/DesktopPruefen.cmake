# ctest: the files a desktop reads (entry, AppStream metadata, MIME type, man pages) pass the
# freedesktop validators. Run with -DQUELLE=<source>/share; a validator that is not installed
# skips the test (exit code 77) rather than passing it.
set(_fehlt)
foreach(_programm desktop-file-validate appstreamcli update-mime-database man)
  find_program(_pfad_${_programm} ${_programm})
  if(NOT _pfad_${_programm})
    list(APPEND _fehlt ${_programm})
  endif()
endforeach()
if(_fehlt)
  message("Nicht installiert: ${_fehlt}")
  cmake_language(EXIT 77)
endif()

function(pruefen)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE _rc OUTPUT_VARIABLE _aus ERROR_VARIABLE _aus)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "${ARGN}:\n${_aus}")
  endif()
endfunction()

pruefen(${_pfad_desktop-file-validate} ${QUELLE}/desktop/de.kontorix.Kontorix.desktop)
pruefen(${_pfad_appstreamcli} validate --no-net ${QUELLE}/desktop/de.kontorix.Kontorix.metainfo.xml)

# The MIME type: a scratch database built from our package must know *.zkx.
set(_mime ${CMAKE_CURRENT_BINARY_DIR}/mime_pruefung)
file(REMOVE_RECURSE ${_mime})
file(MAKE_DIRECTORY ${_mime}/packages)
file(COPY_FILE ${QUELLE}/desktop/kontorix-mime.xml ${_mime}/packages/kontorix.xml)
pruefen(${_pfad_update-mime-database} ${_mime})
file(READ ${_mime}/globs2 _globs)
if(NOT _globs MATCHES "application/x-kontorix:\\*\\.zkx")
  message(FATAL_ERROR "*.zkx fehlt in der MIME-Datenbank:\n${_globs}")
endif()

foreach(_seite kontorix.1 kontorix-cli.1)
  execute_process(COMMAND ${_pfad_man} --warnings -l -E UTF-8 ${QUELLE}/man/${_seite}
                  RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_VARIABLE _warnungen)
  if(NOT _rc EQUAL 0 OR _warnungen)
    message(FATAL_ERROR "man ${_seite}: ${_warnungen}")
  endif()
endforeach()

# The scheduled, recurring and due bookings, the journal, the filters and the templates written to
# PDF from the command line without a display, read back with pdftotext. Variables: KONTORIX (the
# program), DATEI (the data file), AUSGABE (a scratch directory).

find_program(PDFTOTEXT pdftotext REQUIRED)
file(REMOVE_RECURSE "${AUSGABE}")
file(MAKE_DIRECTORY "${AUSGABE}")

foreach(fall IN ITEMS "scheduled|Terminbuchungen" "recurring|Regelmäßige Buchungen"
                      "due|Fällige Buchungen|01.01.2020 bis 31.12.2030"
                      "journal|Buchungsliste - Journal|Buchungsnr." "filters|Filter|Rubrikart"
                      "templates|Vorlagen|Rubrik/Konto2")
  string(REPLACE "|" ";" teile "${fall}")
  list(POP_FRONT teile bericht)
  set(pdf "${AUSGABE}/${bericht}.pdf")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            "${KONTORIX}" "${DATEI}" --pdf ${bericht} "${pdf}" --from 01.01.2020 --to 31.12.2030
    RESULT_VARIABLE rc ERROR_VARIABLE fehler)
  if(bericht STREQUAL "due")
    if(NOT rc EQUAL 0 OR NOT EXISTS "${pdf}")
      message(FATAL_ERROR "--pdf due failed (${rc}): ${fehler}")
    endif()
  elseif(rc EQUAL 0 OR NOT fehler MATCHES "--from und --to gelten nur zusammen mit --pdf due")
    message(FATAL_ERROR "--from must be refused for ${bericht} (${rc}): ${fehler}")
  else()
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
              "${KONTORIX}" "${DATEI}" --pdf ${bericht} "${pdf}"
      RESULT_VARIABLE rc ERROR_VARIABLE fehler)
    if(NOT rc EQUAL 0 OR NOT EXISTS "${pdf}")
      message(FATAL_ERROR "--pdf ${bericht} failed (${rc}): ${fehler}")
    endif()
  endif()
  execute_process(COMMAND "${PDFTOTEXT}" -layout "${pdf}" - OUTPUT_VARIABLE text)
  foreach(erwartet IN LISTS teile)
    string(FIND "${text}" "${erwartet}" pos)
    if(pos EQUAL -1)
      message(FATAL_ERROR "\"${erwartet}\" missing from the ${bericht} PDF:\n${text}")
    endif()
  endforeach()
endforeach()

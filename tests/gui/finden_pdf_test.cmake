# The journal, the filter list and the templates written to PDF from the command line without a
# display, read back with pdftotext. Variables: KONTORIX (the program), DATEI (the data file),
# AUSGABE (a scratch directory).

find_program(PDFTOTEXT pdftotext REQUIRED)
file(REMOVE_RECURSE "${AUSGABE}")
file(MAKE_DIRECTORY "${AUSGABE}")

foreach(fall IN ITEMS "journal|Buchungsliste - Journal|Buchungsnr." "filters|Filter|Rubrikart"
                      "templates|Vorlagen|Rubrik/Konto2")
  string(REPLACE "|" ";" teile "${fall}")
  list(POP_FRONT teile bericht)
  set(pdf "${AUSGABE}/${bericht}.pdf")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            "${KONTORIX}" "${DATEI}" --pdf ${bericht} "${pdf}"
    RESULT_VARIABLE rc ERROR_VARIABLE fehler)
  if(NOT rc EQUAL 0 OR NOT EXISTS "${pdf}")
    message(FATAL_ERROR "--pdf ${bericht} failed (${rc}): ${fehler}")
  endif()
  execute_process(COMMAND "${PDFTOTEXT}" -layout "${pdf}" - OUTPUT_VARIABLE text)
  foreach(erwartet IN LISTS teile)
    string(FIND "${text}" "${erwartet}" pos)
    if(pos EQUAL -1)
      message(FATAL_ERROR "\"${erwartet}\" missing from the ${bericht} PDF:\n${text}")
    endif()
  endforeach()
endforeach()

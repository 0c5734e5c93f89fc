# The PDF path of the command line, run without any display: the income/expense overview of the
# example file for 2026, the chart of accounts, the balances, the development and the what-if
# projection, read back with pdftotext; a bad period or account is refused before anything is written.
# Variables: KONTORIX (the program), DATEI (the data file), AUSGABE (a scratch directory).

find_program(PDFTOTEXT pdftotext REQUIRED)
file(REMOVE_RECURSE "${AUSGABE}")
file(MAKE_DIRECTORY "${AUSGABE}")

function(pdf_pruefen bericht pdf)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            "${KONTORIX}" "${DATEI}" --pdf ${bericht} "${pdf}" ${ARGN}
    RESULT_VARIABLE rc ERROR_VARIABLE fehler)
  if(NOT rc EQUAL 0 OR NOT EXISTS "${pdf}")
    message(FATAL_ERROR "--pdf ${bericht} failed (${rc}): ${fehler}")
  endif()
  execute_process(COMMAND "${PDFTOTEXT}" -layout "${pdf}" - OUTPUT_VARIABLE text RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pdftotext cannot read ${pdf}")
  endif()
  set(text "${text}" PARENT_SCOPE)
endfunction()

function(enthaelt text)
  foreach(erwartet IN LISTS ARGN)
    string(FIND "${text}" "${erwartet}" pos)
    if(pos EQUAL -1)
      message(FATAL_ERROR "\"${erwartet}\" missing from the PDF text:\n${text}")
    endif()
  endforeach()
endfunction()

pdf_pruefen(gvr "${AUSGABE}/gvr.pdf" --period 2026)
enthaelt("${text}" "Einnahmen-Ausgaben-Übersicht" "Alle Konten" "Jahr 2026" "Beträge in" "Anfangsstand"
         "Endstand" "Saldo" "Girokonto" "Gesamt" "- Umbuchungen" "Gesamt real")

pdf_pruefen(accounts "${AUSGABE}/konten.pdf")
enthaelt("${text}" "Konten und Rubriken" "Girokonto")

pdf_pruefen(balances "${AUSGABE}/kontostaende.pdf" --date 31.12.2026 --show current)
enthaelt("${text}" "Kontostände" "Bestandskonten" "Stand vom 31.12.2026" "Abgleich am" "Girokonto" "Gesamt")

pdf_pruefen(development "${AUSGABE}/entwicklung.pdf" --period 2026 --view saldo --chart)
enthaelt("${text}" "Gesamtentwicklung - Kontostand und Saldo" "Jahr 2026" "Anf.-stand" "Gesamtsaldo" "Girokonto")

pdf_pruefen(whatif "${AUSGABE}/waswaerewenn.pdf" --variant all --past 3 --months 6)
enthaelt("${text}" "Was-wäre-wenn-Anaylse" "Durchschnitt aller Buchungen" "Erwartete Einnahmen und Ausgaben"
         "Erwartete Kontostände" "Gesamt")

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
          "${KONTORIX}" "${DATEI}" --pdf whatif "${AUSGABE}/falsch.pdf" --accounts NIEMAND
  RESULT_VARIABLE rc ERROR_VARIABLE fehler)
if(rc EQUAL 0 OR EXISTS "${AUSGABE}/falsch.pdf" OR NOT fehler MATCHES "Unbekanntes Konto")
  message(FATAL_ERROR "an unknown account must be refused (${rc}): ${fehler}")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
          "${KONTORIX}" "${DATEI}" --pdf gvr "${AUSGABE}/falsch.pdf" --period 2026-13
  RESULT_VARIABLE rc ERROR_VARIABLE fehler)
if(rc EQUAL 0 OR EXISTS "${AUSGABE}/falsch.pdf" OR NOT fehler MATCHES "Ungültiger Zeitraum 2026-13")
  message(FATAL_ERROR "a bad period must be refused (${rc}): ${fehler}")
endif()

# The booking overview, the sheets and the matrices take the options of kontorix-cli report.
pdf_pruefen(overview "${AUSGABE}/uebersicht.pdf" --period 2025 --accounts GIRO --group category)
enthaelt("${text}" "Buchungsübersicht" "Girokonto" "Jahr 2025" "Alle Rubriken" "Beträge in" "Einnahmen" "Saldo Gesamt")
pdf_pruefen(account-sheet "${AUSGABE}/kontenblatt.pdf" --account GIRO --period 2025 --group date)
enthaelt("${text}" "Kontenblatt - Girokonto" "Stand alt (01.01.2025)" "Stand neu (31.12.2025)" "Kontostand")
pdf_pruefen(category-sheet "${AUSGABE}/rubrikenblatt.pdf" --category GEH)
enthaelt("${text}" "Rubrikenblatt - " "Einnahmerubrik")
pdf_pruefen(costcentre-sheet "${AUSGABE}/kstelle.pdf" --costcentre Fahrzeug --from 01.01.2025 --to 31.12.2025)
enthaelt("${text}" "Kostenstellenblatt - Fahrzeug" "Stand alt (01.01.2025)")
pdf_pruefen(matrix-account "${AUSGABE}/rubrik-konto.pdf" --period 2025)
enthaelt("${text}" "Rubrik-Konto-Übersicht" "Anfangsstand" "Girokonto" "Anteil in %" "Endstand")
pdf_pruefen(matrix-time "${AUSGABE}/rubrik-zeit.pdf" --average)
enthaelt("${text}" "Rubrik-Zeit-Übersicht" "D.-schnitt Monat")
pdf_pruefen(matrix-costcentre "${AUSGABE}/rubrik-kstelle.pdf" --accounts GIRO)
enthaelt("${text}" "Rubrik-Kostenstelle-Übersicht" "Konto: Girokonto" "Ohne K.-Stelle")

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
          "${KONTORIX}" "${DATEI}" --pdf account-sheet "${AUSGABE}/ohne.pdf" --account NIRGENDS
  RESULT_VARIABLE rc ERROR_VARIABLE fehler)
if(rc EQUAL 0 OR EXISTS "${AUSGABE}/ohne.pdf" OR NOT fehler MATCHES "Unbekannter Eintrag für --account: NIRGENDS")
  message(FATAL_ERROR "an unknown account must be refused (${rc}): ${fehler}")
endif()

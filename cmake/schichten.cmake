# Checks the include order of the layers: cmake -DWURZEL=<src folder> -P schichten.cmake
#
# The core's folders form a stack; a file may include its own folder and those below it, never one
# above, and never Qt. Windows outside the application folder never include the main window's units:
# they get what they need from their registration. A breach is reported as "file: include" and fails.

# From the bottom up; a folder sees only itself and the folders before it.
set(kontorix_schichten basis data printing masterdata bookings evaluations schedule reports exchange shell)

if(NOT DEFINED WURZEL)
  message(FATAL_ERROR "WURZEL (the src folder) fehlt.")
endif()

set(verstoesse "")

function(kontorix_includes datei ergebnis)
  file(STRINGS "${datei}" zeilen REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  set(liste "")
  foreach(zeile IN LISTS zeilen)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" ziel "${zeile}")
    list(APPEND liste "${ziel}")
  endforeach()
  set(${ergebnis} "${liste}" PARENT_SCOPE)
endfunction()

list(LENGTH kontorix_schichten anzahl)
math(EXPR letzte "${anzahl} - 1")
foreach(rang RANGE ${letzte})
  list(GET kontorix_schichten ${rang} ordner)
  file(GLOB_RECURSE dateien "${WURZEL}/core/${ordner}/*.h" "${WURZEL}/core/${ordner}/*.cpp")
  foreach(datei IN LISTS dateien)
    kontorix_includes("${datei}" ziele)
    file(RELATIVE_PATH name "${WURZEL}" "${datei}")
    foreach(ziel IN LISTS ziele)
      if(ziel MATCHES "^Q" OR ziel MATCHES "^qt" OR ziel MATCHES "/Q[A-Za-z]+$")
        list(APPEND verstoesse "${name}: ${ziel} (Qt gehört nicht in den Kern)")
      elseif(ziel MATCHES "^([a-z_]+)/")
        set(zielordner "${CMAKE_MATCH_1}")
        list(FIND kontorix_schichten "${zielordner}" zielrang)
        if(zielrang GREATER rang)
          list(APPEND verstoesse "${name}: ${ziel} (${ordner} liegt unter ${zielordner})")
        elseif(zielrang EQUAL -1 AND NOT zielordner MATCHES "^(sys|gtest|gmock)$")
          list(APPEND verstoesse "${name}: ${ziel} (kein Ordner des Kerns)")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

# Files directly in core/ would sit outside every layer.
file(GLOB lose "${WURZEL}/core/*.h" "${WURZEL}/core/*.cpp")
foreach(datei IN LISTS lose)
  file(RELATIVE_PATH name "${WURZEL}" "${datei}")
  list(APPEND verstoesse "${name}: liegt in keiner Schicht")
endforeach()

# Windows never reach back into the application folder (the main window, its actions and pages).
file(GLOB_RECURSE fenster "${WURZEL}/gui/*.h" "${WURZEL}/gui/*.cpp")
foreach(datei IN LISTS fenster)
  file(RELATIVE_PATH name "${WURZEL}" "${datei}")
  if(name MATCHES "^gui/app/")
    continue()
  endif()
  kontorix_includes("${datei}" ziele)
  foreach(ziel IN LISTS ziele)
    if(ziel MATCHES "^gui/app/hauptfenster\\.h$")
      list(APPEND verstoesse "${name}: ${ziel} (Fenster kennen das Hauptfenster nicht)")
    endif()
  endforeach()
endforeach()

list(LENGTH verstoesse n)
if(n GREATER 0)
  list(JOIN verstoesse "\n  " text)
  message(FATAL_ERROR "Includes gegen die Schichtung:\n  ${text}")
endif()
message(STATUS "Schichtung eingehalten")

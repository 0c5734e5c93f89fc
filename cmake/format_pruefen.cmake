# Checks that every source and test file is formatted as .clang-format says:
#   cmake -DWURZEL=<repository> -DCLANG_FORMAT=<program> -P format_pruefen.cmake
# Lists the files that differ and fails; `clang-format -i` on them mends it.

if(NOT DEFINED WURZEL OR NOT DEFINED CLANG_FORMAT)
  message(FATAL_ERROR "WURZEL und CLANG_FORMAT fehlen.")
endif()

file(GLOB_RECURSE dateien
  "${WURZEL}/src/*.h" "${WURZEL}/src/*.cpp"
  "${WURZEL}/tests/*.h" "${WURZEL}/tests/*.cpp"
  "${WURZEL}/bench/*.h" "${WURZEL}/bench/*.cpp"
  "${WURZEL}/tools/*.h" "${WURZEL}/tools/*.cpp")
# Fixtures are inputs of other checks, kept as they are.
list(FILTER dateien EXCLUDE REGEX "/tests/fixtures/")

set(abweichend "")
foreach(datei IN LISTS dateien)
  execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror "${datei}"
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT rc EQUAL 0)
    file(RELATIVE_PATH name "${WURZEL}" "${datei}")
    list(APPEND abweichend "${name}")
  endif()
endforeach()

list(LENGTH abweichend n)
if(n GREATER 0)
  list(JOIN abweichend "\n  " text)
  message(FATAL_ERROR "${n} Datei(en) weichen von .clang-format ab:\n  ${text}")
endif()
list(LENGTH dateien gesamt)
message(STATUS "${gesamt} Dateien wie .clang-format")

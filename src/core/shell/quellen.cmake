# Sources of the application shell's rules: colour schemes, file menu, message box, options; and the
# year-end closing and the example data, which use every layer below.
target_sources(kontorix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/farbschemata.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dateimenue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/checkmessage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optionen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/abschluss.cpp
  ${CMAKE_CURRENT_LIST_DIR}/beispieldaten.cpp
)
# The calculator evaluates its formulas with muParser (Debian: libmuparser-dev): the usual
# precedence without a parser of our own.
target_sources(kontorix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/rechner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/notizen.cpp
)
find_path(MUPARSER_INCLUDE_DIR muParser.h REQUIRED)
find_library(MUPARSER_LIBRARY muparser REQUIRED)
target_include_directories(kontorix_core SYSTEM PRIVATE ${MUPARSER_INCLUDE_DIR})
target_link_libraries(kontorix_core PRIVATE ${MUPARSER_LIBRARY})

# Sources of the application shell's rules: colour schemes, file menu, message box, options; and the
# year-end closing and the example data, which use every layer below.
target_sources(kontorix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/func_modul_design.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dateimenue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/checkmessage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optionen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/abschluss.cpp
  ${CMAKE_CURRENT_LIST_DIR}/beispieldaten.cpp
)

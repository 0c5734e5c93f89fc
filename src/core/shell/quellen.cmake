# Sources of the application shell's rules: colour schemes, file menu, message box, options.
target_sources(kontorix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/func_modul_design.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dateimenue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/checkmessage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optionen.cpp
)

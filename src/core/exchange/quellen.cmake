# Sources of the text export and import.
target_sources(kontorix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/func_modul_extra.cpp
  ${CMAKE_CURRENT_LIST_DIR}/textimport.cpp
)

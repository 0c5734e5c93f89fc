# Sources of the text export and import and of the converter for files of older versions.
target_sources(kontorix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/func_modul_extra.cpp
  ${CMAKE_CURRENT_LIST_DIR}/textimport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/func_modul_konv.cpp
)

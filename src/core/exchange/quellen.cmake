# Sources of the text export and import, and the bank statements.
target_sources(kontorix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/textexport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/textimport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/importliste.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kontoauszug.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kontoauszug_csv.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kontoauszug_import.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xmlleser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camt053.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mt940.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zuordnungsregeln.cpp
  ${CMAKE_CURRENT_LIST_DIR}/auszugsabgleich.cpp
)

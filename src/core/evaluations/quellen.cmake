# Sources of the evaluation engine and the evaluation tables.
target_sources(kontorix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/auswertungskern.cpp
  ${CMAKE_CURRENT_LIST_DIR}/salden.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gruppenlisten.cpp
  ${CMAKE_CURRENT_LIST_DIR}/auswertungen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/blattlisten.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rubrikmatrix.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gvr_bericht.cpp
  ${CMAKE_CURRENT_LIST_DIR}/auswertungsberichte.cpp
  ${CMAKE_CURRENT_LIST_DIR}/blattberichte.cpp
)

# Sources of the booking engine, periods, queries, templates and the booking dialog model.
target_sources(kontorix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/buchungsoperationen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zeitraeume.cpp
)
target_sources(kontorix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/abfrage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vorlagen.cpp
)
target_sources(kontorix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/buchungdialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/buchungdialog_hilfen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/buchungdialog_pruefung.cpp
)
target_sources(kontorix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/journal.cpp
)
target_sources(kontorix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/filterdaten.cpp
)

# Filters, the search window and the category reorganisation.
target_sources(kontorix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/filterfenster.cpp ${CMAKE_CURRENT_LIST_DIR}/filterfenster.h
  ${CMAKE_CURRENT_LIST_DIR}/filterdialog.cpp ${CMAKE_CURRENT_LIST_DIR}/filterdialog.h
  ${CMAKE_CURRENT_LIST_DIR}/rubriken_organisieren.cpp ${CMAKE_CURRENT_LIST_DIR}/rubriken_organisieren.h
  ${CMAKE_CURRENT_LIST_DIR}/suchfenster.cpp ${CMAKE_CURRENT_LIST_DIR}/suchfenster.h
  ${CMAKE_CURRENT_LIST_DIR}/registrierung.cpp ${CMAKE_CURRENT_LIST_DIR}/registrierung.h
)

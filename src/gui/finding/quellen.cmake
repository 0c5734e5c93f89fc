# Filters, the search window and the category reorganisation.
target_sources(kontorix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/f_filter.cpp ${CMAKE_CURRENT_LIST_DIR}/f_filter.h
  ${CMAKE_CURRENT_LIST_DIR}/f_filterdaten.cpp ${CMAKE_CURRENT_LIST_DIR}/f_filterdaten.h
  ${CMAKE_CURRENT_LIST_DIR}/f_rubrikorganisation.cpp ${CMAKE_CURRENT_LIST_DIR}/f_rubrikorganisation.h
  ${CMAKE_CURRENT_LIST_DIR}/f_such.cpp ${CMAKE_CURRENT_LIST_DIR}/f_such.h
  ${CMAKE_CURRENT_LIST_DIR}/registrierung.cpp ${CMAKE_CURRENT_LIST_DIR}/registrierung.h
)

# Export, import with its list, the year-end closing and the printer set-up.
target_sources(kontorix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/f_abschluss.cpp ${CMAKE_CURRENT_LIST_DIR}/f_abschluss.h
  ${CMAKE_CURRENT_LIST_DIR}/f_export.cpp ${CMAKE_CURRENT_LIST_DIR}/f_export.h
  ${CMAKE_CURRENT_LIST_DIR}/f_import.cpp ${CMAKE_CURRENT_LIST_DIR}/f_import.h
  ${CMAKE_CURRENT_LIST_DIR}/registrierung.cpp ${CMAKE_CURRENT_LIST_DIR}/registrierung.h
)

# The scheduled, recurring and due bookings windows.
target_sources(kontorix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/terminfenster.cpp ${CMAKE_CURRENT_LIST_DIR}/terminfenster.h
  ${CMAKE_CURRENT_LIST_DIR}/f_termin.cpp ${CMAKE_CURRENT_LIST_DIR}/f_termin.h
  ${CMAKE_CURRENT_LIST_DIR}/f_faelligbuchung.cpp ${CMAKE_CURRENT_LIST_DIR}/f_faelligbuchung.h
  ${CMAKE_CURRENT_LIST_DIR}/registrierung.cpp ${CMAKE_CURRENT_LIST_DIR}/registrierung.h
)

# The scheduled, recurring and due bookings windows.
target_sources(kontorix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/terminfenster.cpp ${CMAKE_CURRENT_LIST_DIR}/terminfenster.h
  ${CMAKE_CURRENT_LIST_DIR}/terminbuchungen.cpp ${CMAKE_CURRENT_LIST_DIR}/terminbuchungen.h
  ${CMAKE_CURRENT_LIST_DIR}/faellige_buchungen.cpp ${CMAKE_CURRENT_LIST_DIR}/faellige_buchungen.h
  ${CMAKE_CURRENT_LIST_DIR}/registrierung.cpp ${CMAKE_CURRENT_LIST_DIR}/registrierung.h
)

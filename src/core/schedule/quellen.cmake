# Sources of the scheduled, recurring and due bookings.
target_sources(kontorix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/termin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminlisten.cpp
  ${CMAKE_CURRENT_LIST_DIR}/budgetbericht.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ueberziehungswarnung.cpp
)

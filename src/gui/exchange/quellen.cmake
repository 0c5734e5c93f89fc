# Export, import with its list, the year-end closing and the printer set-up.
target_sources(kontorix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/abschlussdialog.cpp ${CMAKE_CURRENT_LIST_DIR}/abschlussdialog.h
  ${CMAKE_CURRENT_LIST_DIR}/exportdialog.cpp ${CMAKE_CURRENT_LIST_DIR}/exportdialog.h
  ${CMAKE_CURRENT_LIST_DIR}/importdialog.cpp ${CMAKE_CURRENT_LIST_DIR}/importdialog.h
  ${CMAKE_CURRENT_LIST_DIR}/registrierung.cpp ${CMAKE_CURRENT_LIST_DIR}/registrierung.h
)

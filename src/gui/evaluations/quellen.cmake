# The evaluation windows: income/expense overview, balances and reconciliation with the balance tool
# window, overall development and what-if with their charts (Qt Charts).
find_package(Qt6 REQUIRED COMPONENTS Charts)
target_sources(kontorix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/auswertungsansicht.cpp ${CMAKE_CURRENT_LIST_DIR}/auswertungsansicht.h
  ${CMAKE_CURRENT_LIST_DIR}/auswertungsfenster.cpp ${CMAKE_CURRENT_LIST_DIR}/auswertungsfenster.h
  ${CMAKE_CURRENT_LIST_DIR}/diagramm.cpp ${CMAKE_CURRENT_LIST_DIR}/diagramm.h
  ${CMAKE_CURRENT_LIST_DIR}/einnahmen_ausgaben.cpp ${CMAKE_CURRENT_LIST_DIR}/einnahmen_ausgaben.h
  ${CMAKE_CURRENT_LIST_DIR}/kontoabgleich.cpp ${CMAKE_CURRENT_LIST_DIR}/kontoabgleich.h
  ${CMAKE_CURRENT_LIST_DIR}/kontostaende.cpp ${CMAKE_CURRENT_LIST_DIR}/kontostaende.h
  ${CMAKE_CURRENT_LIST_DIR}/gesamtentwicklung.cpp ${CMAKE_CURRENT_LIST_DIR}/gesamtentwicklung.h
  ${CMAKE_CURRENT_LIST_DIR}/was_waere_wenn.cpp ${CMAKE_CURRENT_LIST_DIR}/was_waere_wenn.h
  ${CMAKE_CURRENT_LIST_DIR}/registrierung.cpp ${CMAKE_CURRENT_LIST_DIR}/registrierung.h
)
# The booking overview, the account, category and cost-centre sheets and the three category matrices.
target_sources(kontorix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/blatthilfen.cpp ${CMAKE_CURRENT_LIST_DIR}/blatthilfen.h
  ${CMAKE_CURRENT_LIST_DIR}/gridinhalt.h
  ${CMAKE_CURRENT_LIST_DIR}/gridmodell.cpp ${CMAKE_CURRENT_LIST_DIR}/gridmodell.h
  ${CMAKE_CURRENT_LIST_DIR}/listenblatt.cpp ${CMAKE_CURRENT_LIST_DIR}/listenblatt.h
  ${CMAKE_CURRENT_LIST_DIR}/rubrikmatrix.cpp ${CMAKE_CURRENT_LIST_DIR}/rubrikmatrix.h
)
target_link_libraries(kontorix_gui PUBLIC Qt6::Charts)

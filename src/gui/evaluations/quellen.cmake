# The evaluation windows: income/expense overview, balances and reconciliation with the balance tool
# window, overall development and what-if with their charts (Qt Charts).
find_package(Qt6 REQUIRED COMPONENTS Charts)
target_sources(kontorix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/auswertungsansicht.cpp ${CMAKE_CURRENT_LIST_DIR}/auswertungsansicht.h
  ${CMAKE_CURRENT_LIST_DIR}/auswertungsfenster.cpp ${CMAKE_CURRENT_LIST_DIR}/auswertungsfenster.h
  ${CMAKE_CURRENT_LIST_DIR}/diagramm.cpp ${CMAKE_CURRENT_LIST_DIR}/diagramm.h
  ${CMAKE_CURRENT_LIST_DIR}/f_gvr.cpp ${CMAKE_CURRENT_LIST_DIR}/f_gvr.h
  ${CMAKE_CURRENT_LIST_DIR}/f_ktoabgleich.cpp ${CMAKE_CURRENT_LIST_DIR}/f_ktoabgleich.h
  ${CMAKE_CURRENT_LIST_DIR}/f_ktostand.cpp ${CMAKE_CURRENT_LIST_DIR}/f_ktostand.h
  ${CMAKE_CURRENT_LIST_DIR}/f_gesentw.cpp ${CMAKE_CURRENT_LIST_DIR}/f_gesentw.h
  ${CMAKE_CURRENT_LIST_DIR}/f_www.cpp ${CMAKE_CURRENT_LIST_DIR}/f_www.h
  ${CMAKE_CURRENT_LIST_DIR}/registrierung.cpp ${CMAKE_CURRENT_LIST_DIR}/registrierung.h
  ${CMAKE_CURRENT_LIST_DIR}/pdfberichte.cpp ${CMAKE_CURRENT_LIST_DIR}/pdfberichte.h
)
target_link_libraries(kontorix_gui PUBLIC Qt6::Charts)

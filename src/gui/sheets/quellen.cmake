# The booking overview, the account, category and cost-centre sheets and the three category matrices.
target_sources(kontorix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/blatthilfen.cpp ${CMAKE_CURRENT_LIST_DIR}/blatthilfen.h
  ${CMAKE_CURRENT_LIST_DIR}/gridinhalt.h
  ${CMAKE_CURRENT_LIST_DIR}/gridmodell.cpp ${CMAKE_CURRENT_LIST_DIR}/gridmodell.h
  ${CMAKE_CURRENT_LIST_DIR}/listenblatt.cpp ${CMAKE_CURRENT_LIST_DIR}/listenblatt.h
  ${CMAKE_CURRENT_LIST_DIR}/rubrikmatrix.cpp ${CMAKE_CURRENT_LIST_DIR}/rubrikmatrix.h
  ${CMAKE_CURRENT_LIST_DIR}/registrierung.cpp ${CMAKE_CURRENT_LIST_DIR}/registrierung.h
)

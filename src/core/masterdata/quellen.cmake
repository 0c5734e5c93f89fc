# Sources of accounts and categories, cost centres, VAT rates, text blocks, reorganisation and master data.
target_sources(kontorix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/konten_und_rubriken.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stammlisten.cpp
  ${CMAKE_CURRENT_LIST_DIR}/textbausteine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rubrikenorganisation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stammdaten.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kontenplan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stammberichte.cpp
)

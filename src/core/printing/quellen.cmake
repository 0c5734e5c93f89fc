# The page layout engine, column formats and the report layout all windows share.
target_sources(kontorix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/anzeigeliste.h
  ${CMAKE_CURRENT_LIST_DIR}/berichtslayout.cpp ${CMAKE_CURRENT_LIST_DIR}/berichtslayout.h
  ${CMAKE_CURRENT_LIST_DIR}/iprint.h
  ${CMAKE_CURRENT_LIST_DIR}/seitendrucker.cpp ${CMAKE_CURRENT_LIST_DIR}/seitendrucker.h
  ${CMAKE_CURRENT_LIST_DIR}/spaltenformat.cpp ${CMAKE_CURRENT_LIST_DIR}/spaltenformat.h
)

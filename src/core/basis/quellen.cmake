# The bottom layer every other folder uses: money, dates, text codecs, compact texts, the platform's
# file operations and the allocator for big lists. It includes nothing of the program above it.
target_sources(kontorix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/betrag.cpp
  ${CMAKE_CURRENT_LIST_DIR}/datum.cpp
  ${CMAKE_CURRENT_LIST_DIR}/textcodec.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plattform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/extended80.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grossspeicher.cpp
)

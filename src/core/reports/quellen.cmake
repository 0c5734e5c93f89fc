# Sources of the report requests: one request value per report, one builder for every front end.
target_sources(kontorix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/berichtsauftrag.cpp
)

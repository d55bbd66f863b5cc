# The pattern engine and its tables.
list(APPEND DIAGRAM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/pattern_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pattern_drawing.cpp)

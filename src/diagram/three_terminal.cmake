# Rheostats and double-throw switches: their rules, composites and terminal resolution.
list(APPEND DIAGRAM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/three_terminal_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/three_terminal_drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminal_resolution.cpp)

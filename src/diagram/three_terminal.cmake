# Rheostats and double-throw switches: their rules, composites and terminal resolution.
# The table of composite ends is data, embedded at configure time.
set(TERMINAL_ENDS_TABLE ${CMAKE_CURRENT_LIST_DIR}/terminal_ends.table)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TERMINAL_ENDS_TABLE})
file(READ ${TERMINAL_ENDS_TABLE} TERMINAL_ENDS_TEXT)
configure_file(${CMAKE_CURRENT_LIST_DIR}/terminal_ends_text.cpp.in
               ${CMAKE_CURRENT_BINARY_DIR}/terminal_ends_text.cpp @ONLY)
list(APPEND DIAGRAM_TABLE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/terminal_end_table.cpp)
list(APPEND DIAGRAM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/three_terminal_common.cpp
  ${CMAKE_CURRENT_LIST_DIR}/three_terminal_pairs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dangling_pieces.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bridged_three_terminal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/three_terminal_drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/group_drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bridged_drawing.cpp
  ${CMAKE_CURRENT_BINARY_DIR}/terminal_ends_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminal_resolution.cpp)

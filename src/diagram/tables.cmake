# The tables checked as part of the build: the reader and the checks (with what
# they need and nothing that embeds a table) are a library of their own, linked
# into a small program that reads every table file as the diagram does; the
# diagram library depends on its run. Editing a table runs the check again; a
# problem fails the build with "file:line: message".
list(APPEND DIAGRAM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/program_tables.cpp)
add_library(brelvane_diagram_tables STATIC ${DIAGRAM_TABLE_SOURCES})
target_link_libraries(brelvane_diagram_tables PUBLIC brelvane_analysis)

add_executable(brelvane_check_tables ${CMAKE_CURRENT_LIST_DIR}/check_tables.cpp)
target_link_libraries(brelvane_check_tables PRIVATE brelvane_diagram_tables)

set(tables_checked ${CMAKE_CURRENT_BINARY_DIR}/tables_checked.stamp)
add_custom_command(
  OUTPUT ${tables_checked}
  COMMAND brelvane_check_tables ${pattern_table_files} ${TERMINAL_ENDS_TABLE}
  COMMAND ${CMAKE_COMMAND} -E touch ${tables_checked}
  DEPENDS brelvane_check_tables ${pattern_table_files} ${TERMINAL_ENDS_TABLE}
  COMMENT "Checking the diagram tables"
  VERBATIM)
add_custom_target(brelvane_diagram_tables_checked DEPENDS ${tables_checked})

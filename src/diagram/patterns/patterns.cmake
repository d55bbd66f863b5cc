# The pattern engine and its tables. The tables are text files beside it, in the
# order the engine reads them (letters are tried in that order too), compiled
# into the program by embed_tables.cmake and checked by the build (tables.cmake).
# The evaluator, the reader and the checks are table sources: the checker links them.
list(APPEND DIAGRAM_TABLE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/pattern_expression.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pattern_tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pattern_data.cpp)
list(APPEND DIAGRAM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/pattern_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pattern_drawing.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/two_element.cmake)

set(PATTERN_TABLES one_element_cases one_element_letters ${TWO_ELEMENT_TABLES})
foreach(n 01 02 03 04 05 06 07 08 09 10 11 12)
  list(APPEND PATTERN_TABLES two_element_${n}_letters)
endforeach()
set(pattern_table_files)
foreach(table ${PATTERN_TABLES})
  list(APPEND pattern_table_files ${CMAKE_CURRENT_LIST_DIR}/${table}.txt)
endforeach()
string(REPLACE ";" "," pattern_table_names "${PATTERN_TABLES}")
set(pattern_tables_source ${CMAKE_CURRENT_BINARY_DIR}/patterns/pattern_table_texts.cpp)
add_custom_command(
  OUTPUT ${pattern_tables_source}
  COMMAND ${CMAKE_COMMAND} -DTABLES=${pattern_table_names} -DDIR=${CMAKE_CURRENT_LIST_DIR}
          -DOUTPUT=${pattern_tables_source} -P ${CMAKE_CURRENT_LIST_DIR}/embed_tables.cmake
  DEPENDS ${pattern_table_files} ${CMAKE_CURRENT_LIST_DIR}/embed_tables.cmake
  COMMENT "Embedding the pattern tables")
list(APPEND DIAGRAM_SOURCES ${pattern_tables_source})

# The pattern engine and its tables. Each table is a text file compiled into the
# program by embed_table.cmake.
list(APPEND DIAGRAM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/pattern_expression.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pattern_tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pattern_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pattern_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pattern_drawing.cpp)

foreach(table one_element_cases one_element_letters)
  string(TOUPPER "${table}_TEXT" symbol)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/patterns/${table}_text.cpp)
  add_custom_command(
    OUTPUT ${generated}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_CURRENT_LIST_DIR}/${table}.txt -DOUTPUT=${generated}
            -DTABLE=${table} -DSYMBOL=${symbol} -P ${CMAKE_CURRENT_LIST_DIR}/embed_table.cmake
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${table}.txt ${CMAKE_CURRENT_LIST_DIR}/embed_table.cmake
    COMMENT "Embedding the ${table} table")
  list(APPEND DIAGRAM_SOURCES ${generated})
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/two_element.cmake)

# The two-element cases: the pair's facts, the matcher, its load checks and the
# case table, embedded like the engine's other tables.
list(APPEND DIAGRAM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/pair_facts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/two_element_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/two_element_checks.cpp)

set(generated ${CMAKE_CURRENT_BINARY_DIR}/patterns/two_element_cases_text.cpp)
add_custom_command(
  OUTPUT ${generated}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_CURRENT_LIST_DIR}/two_element_cases.txt -DOUTPUT=${generated}
          -DTABLE=two_element_cases -DSYMBOL=TWO_ELEMENT_CASES_TEXT -P ${CMAKE_CURRENT_LIST_DIR}/embed_table.cmake
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/two_element_cases.txt ${CMAKE_CURRENT_LIST_DIR}/embed_table.cmake
  COMMENT "Embedding the two_element_cases table")
list(APPEND DIAGRAM_SOURCES ${generated})

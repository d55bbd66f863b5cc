# The two-element cases: the pair's facts, the matcher and its load checks. The
# cases themselves are the files listed here, in test order, embedded with the
# engine's tables.
list(APPEND DIAGRAM_TABLE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/pair_facts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/two_element_checks.cpp)
list(APPEND DIAGRAM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/two_element_rules.cpp)
set(TWO_ELEMENT_TABLES)
foreach(part 01 02 03 04 05 06 07 08 09 10 11 12)
  list(APPEND TWO_ELEMENT_TABLES two_element_${part}_cases)
endforeach()

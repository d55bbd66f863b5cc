# The two-element cases: the pair's facts, the matcher and its load checks. The
# case table itself is two_element_cases.txt, embedded with the engine's tables.
list(APPEND DIAGRAM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/pair_facts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/two_element_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/two_element_checks.cpp)

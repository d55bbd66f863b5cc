# The two-element cases: the table's load checks, the worked arrangements, one
# arrangement built for every case from its own test (drawn and checked for what
# it connects wherever its letter has a drawing), and seeded circuits.
brelvane_test(diagram_two_element_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/two_element_tables_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/two_element_rules_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/two_element_cases_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/two_element_circuits_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/two_element_drawings_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pair_fixtures.cpp
  LIBS brelvane_diagram diagram_test_support circuit_generator)
# Every case's arrangement made into a real circuit and drawn as a whole page;
# every two-element letter must be drawn on some page.
brelvane_test(diagram_two_element_page_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/two_element_fixture_pages_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pair_fixtures.cpp
  LIBS brelvane_diagram diagram_test_support circuit_generator)

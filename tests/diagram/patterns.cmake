# The pattern engine: its tables, the matcher and the drawer.
brelvane_test(diagram_pattern_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/patterns/pattern_tables_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/patterns/pattern_rules_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/patterns/pattern_drawing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/patterns/pattern_cases_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/patterns/pattern_pages_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/patterns/two_element_letters_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/patterns/two_element_pages_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/patterns/two_element_case_drawings_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/patterns/pair_fixtures.cpp
  LIBS brelvane_diagram diagram_test_support)
include(${CMAKE_CURRENT_LIST_DIR}/patterns/two_element.cmake)
# The check the build runs over the tables, over tables broken on purpose.
add_test(NAME diagram_table_check.NamesEveryBrokenRowByFileAndLine
  COMMAND ${CMAKE_COMMAND} -DCHECKER=$<TARGET_FILE:brelvane_check_tables>
          -DTABLES=${CMAKE_CURRENT_LIST_DIR}/patterns/broken_tables
          -P ${CMAKE_CURRENT_LIST_DIR}/patterns/check_tables_test.cmake)

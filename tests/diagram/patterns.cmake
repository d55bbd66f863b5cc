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
  LIBS brelvane_diagram diagram_test_support circuit_generator)
include(${CMAKE_CURRENT_LIST_DIR}/patterns/two_element.cmake)
# The check the build runs over the tables, over tables broken on purpose.
add_test(NAME diagram_table_check.NamesEveryBrokenRowByFileAndLine
  COMMAND ${CMAKE_COMMAND} -DCHECKER=$<TARGET_FILE:brelvane_check_tables>
          -DTABLES=${CMAKE_CURRENT_LIST_DIR}/patterns/broken_tables
          -P ${CMAKE_CURRENT_LIST_DIR}/patterns/check_tables_test.cmake)
# Two-element pieces built from the cases' own tests, which the circuit
# generator nests inside other letters (the diagram soak, tools/diagram_coverage).
add_library(pattern_case_pieces STATIC
  ${CMAKE_CURRENT_LIST_DIR}/patterns/pair_fixtures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/patterns/case_pieces.cpp)
target_include_directories(pattern_case_pieces PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(pattern_case_pieces PUBLIC brelvane_diagram circuit_generator)

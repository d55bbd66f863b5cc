# The three-terminal rules, terminal resolution and the drawings of their composites,
# and the connection check over random circuits with rheostats and double-throw switches.
brelvane_test(diagram_three_terminal_tests
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/three_terminal_rules_test.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/terminal_resolution_test.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/three_terminal_drawing_test.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/three_terminal_random_test.cpp
  LIBS brelvane_diagram diagram_test_support circuit_generator)

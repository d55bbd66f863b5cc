# The recording canvas and the connection check, as a library the diagram tests link.
add_library(diagram_test_support STATIC
  ${PROJECT_SOURCE_DIR}/tests/support/recording_canvas.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/connection_check.cpp)
target_include_directories(diagram_test_support PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(diagram_test_support PUBLIC brelvane_analysis)

# The one generator of seeded random circuits: the diagram's tests, the soaks and
# tools/diagram_coverage.
add_library(circuit_generator STATIC
  ${PROJECT_SOURCE_DIR}/tests/support/circuit_generator.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/pattern_circuits.cpp)
target_include_directories(circuit_generator PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(circuit_generator PUBLIC brelvane_analysis)

brelvane_test(diagram_support_tests SOURCES connection_check_test.cpp LIBS diagram_test_support)

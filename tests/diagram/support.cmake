# The recording canvas and the connection check, as a library the diagram tests link.
add_library(diagram_test_support STATIC
  ${PROJECT_SOURCE_DIR}/tests/support/recording_canvas.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/connection_check.cpp)
target_include_directories(diagram_test_support PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(diagram_test_support PUBLIC brelvane_analysis)

brelvane_test(diagram_support_tests SOURCES connection_check_test.cpp LIBS diagram_test_support)

# The diagram's netlist, virtual source, own rules, run flow and page, and the
# connection check over seeded random circuits.
brelvane_test(diagram_pipeline_tests
  SOURCES pipeline_rules_test.cpp diagram_page_test.cpp random_diagram_test.cpp nested_composite_pages_test.cpp
  LIBS brelvane_diagram diagram_test_support circuit_generator)
# The diagram window offscreen, alone and opened from the main window by mouse.
brelvane_test(diagram_window_tests GUI SOURCES diagram_window_test.cpp diagram_e2e_test.cpp
  LIBS brelvane_app diagram_test_support circuit_generator)
# The diagram window on a screen of 1024 × 768, smaller than many pages.
brelvane_test(diagram_window_screen_tests GUI SOURCES diagram_window_screen_test.cpp
  LIBS brelvane_app
  ENVIRONMENT QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/screen_1024x768.json)

# The diagram's netlist, virtual source, own rules, run flow and page.
brelvane_test(diagram_pipeline_tests
  SOURCES pipeline_rules_test.cpp diagram_page_test.cpp
  LIBS brelvane_diagram)
# The diagram window, offscreen.
brelvane_test(diagram_window_tests GUI SOURCES diagram_window_test.cpp LIBS brelvane_app)

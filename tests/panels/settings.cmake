brelvane_test(settings_logic_tests
  SOURCES settings_contents_test.cpp settings_actions_test.cpp settings_entry_test.cpp settings_commit_test.cpp
  LIBS brelvane_settings_logic brelvane_analysis)
brelvane_test(settings_panel_tests GUI
  SOURCES settings_panel_test.cpp settings_dialog_test.cpp
  LIBS brelvane_settings_panel)
brelvane_test(settings_window_tests GUI
  SOURCES settings_window_test.cpp
  LIBS brelvane_app)
brelvane_test(extreme_value_tests
  SOURCES extreme_values_test.cpp
  LIBS brelvane_settings_logic brelvane_analysis brelvane_view_logic diagram_test_support circuit_generator)

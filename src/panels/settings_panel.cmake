# The settings panel: its logic without Qt, and the widgets binding with the
# parameter dialog.
add_library(brelvane_settings_logic STATIC
  ${CMAKE_CURRENT_LIST_DIR}/settings_contents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/panel_actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parameter_entry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parameter_commit.cpp
)
target_link_libraries(brelvane_settings_logic PUBLIC brelvane_model)

add_library(brelvane_settings_panel STATIC
  ${CMAKE_CURRENT_LIST_DIR}/settings_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parameter_dialog.cpp
)
set_target_properties(brelvane_settings_panel PROPERTIES AUTOMOC ON)
target_link_libraries(brelvane_settings_panel PUBLIC brelvane_settings_logic brelvane_platform brelvane_resources)

# Netlist, virtual source, the diagram's own shorted-element and bundle rules,
# the reduction loop and the page.
list(APPEND DIAGRAM_TABLE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/node_utilities.cpp)
list(APPEND DIAGRAM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/netlist.cpp
  ${CMAKE_CURRENT_LIST_DIR}/virtual_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shorted_and_bundles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/circuit_diagram.cpp)

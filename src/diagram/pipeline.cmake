# Netlist, virtual source, the diagram's own shorted-element and bundle rules,
# the reduction loop and the page.
list(APPEND DIAGRAM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/node_utilities.cpp)

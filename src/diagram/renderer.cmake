# The renderer: leaves, component symbols, operators, end marks and side words.
list(APPEND DIAGRAM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/renderer.cpp)

# The renderer: leaves, component symbols, operators, end marks and side words.
list(APPEND DIAGRAM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/renderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/composite_letters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drawing_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component_symbols.cpp
  ${CMAKE_CURRENT_LIST_DIR}/operator_drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/end_marks.cpp)

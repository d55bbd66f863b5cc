# The renderer over the recording canvas, and one drawing on a real image.
brelvane_test(diagram_renderer_tests SOURCES renderer_test.cpp LIBS brelvane_diagram diagram_test_support)
brelvane_test(diagram_renderer_pixel_tests GUI SOURCES renderer_pixel_test.cpp
  LIBS brelvane_diagram brelvane_platform diagram_test_support)

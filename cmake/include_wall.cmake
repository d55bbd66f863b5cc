# No #include under src/ or tests/ climbs with "..": check_includes.cmake scans
# them again whenever one of them changes (or one is added), before anything
# is compiled.
# Every file there, not only sources: one walk of each folder per build.
file(GLOB_RECURSE include_check_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/* ${PROJECT_SOURCE_DIR}/tests/*)
set(includes_checked ${PROJECT_BINARY_DIR}/includes_checked.stamp)
add_custom_command(
  OUTPUT ${includes_checked}
  COMMAND ${CMAKE_COMMAND} -DROOTS=${PROJECT_SOURCE_DIR}/src,${PROJECT_SOURCE_DIR}/tests
          -DSTAMP=${includes_checked} -P ${CMAKE_CURRENT_LIST_DIR}/check_includes.cmake
  DEPENDS ${include_check_sources} ${CMAKE_CURRENT_LIST_DIR}/check_includes.cmake
  COMMENT "Checking that no include climbs with \"..\""
  VERBATIM)
add_custom_target(brelvane_include_check ALL DEPENDS ${includes_checked})

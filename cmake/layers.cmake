# brelvane_layer(LAYER TARGETS...): the targets are the libraries of src/LAYER.
# Headers are included as "layer/file.h". Each layer gets an include root that
# holds its own folder alone (a link to src/LAYER); its libraries publish that
# root, so a library sees its own headers and, through the libraries it links,
# those of the layers below it. An include that points up the layer table
# finds no file and fails to compile. See docs/architecture.md.
get_filename_component(BRELVANE_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
function(brelvane_layer layer)
  set(root ${PROJECT_BINARY_DIR}/include_roots/${layer})
  if(NOT EXISTS ${root}/${layer})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${BRELVANE_SOURCE_ROOT}/src/${layer} ${root}/${layer} SYMBOLIC)
  endif()
  foreach(target IN LISTS ARGN)
    target_include_directories(${target} PUBLIC ${root})
  endforeach()
endfunction()

# The include check over a folder written here with includes that climb with
# "..", in both spellings and in a subfolder: it fails and names each by its
# file and line, and leaves a sound include and a commented one alone.
#   cmake -DCHECK=<check_includes.cmake> -DWORK=<empty folder> -P include_check_test.cmake
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/diagram/climbs.h
  "#pragma once\n#include \"core/text.h\"\n#include \"../view/wire_geometry.h\"\n")
file(WRITE ${WORK}/diagram/patterns/climbs.cpp
  "// #include \"../commented.h\"\n#include <string>\n\n  #  include <diagram/../view/wire_geometry.h>\n")
file(WRITE ${WORK}/view/sound.cpp "#include \"view/wire_geometry.h\"\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -DROOTS=${WORK} -P ${CHECK}
  RESULT_VARIABLE result
  ERROR_VARIABLE messages)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed includes that climb:\n${messages}")
endif()
foreach(expected
    "${WORK}/diagram/climbs.h:3: an include climbs"
    "${WORK}/diagram/patterns/climbs.cpp:4: an include climbs")
  string(FIND "${messages}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no '${expected}' in:\n${messages}")
  endif()
endforeach()
foreach(unexpected "sound.cpp" "commented.h")
  string(FIND "${messages}" "${unexpected}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "'${unexpected}' named in:\n${messages}")
  endif()
endforeach()

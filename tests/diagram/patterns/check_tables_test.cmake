# The build's table check over tables broken on purpose (broken_tables/): it
# fails and prints exactly the messages of expected_messages, each naming its
# file and line.
#   cmake -DCHECKER=<brelvane_check_tables> -DTABLES=<broken_tables> -P check_tables_test.cmake
execute_process(
  COMMAND ${CHECKER} one_element_cases.txt one_element_letters.txt two_element_01_cases.txt terminal_ends.table
  WORKING_DIRECTORY ${TABLES}
  RESULT_VARIABLE result
  ERROR_VARIABLE messages)
file(READ ${TABLES}/expected_messages expected)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed tables broken on purpose")
endif()
if(NOT messages STREQUAL expected)
  message(FATAL_ERROR "the check printed:\n${messages}\nexpected:\n${expected}")
endif()

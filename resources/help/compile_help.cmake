# Compiles the help pages into the help file and writes its MD5 digest as a C++
# source. The compiler writes beside its project, so it works on a copy.
file(REMOVE_RECURSE ${WORK})
file(COPY ${PAGES}/ DESTINATION ${WORK})
execute_process(
  COMMAND ${CHMCMD} --verbosity 0 brelvane.hhp
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output
)
if(NOT result EQUAL 0 OR NOT EXISTS ${HELP_FILE})
  message(FATAL_ERROR "chmcmd failed:\n${output}")
endif()
file(MD5 ${HELP_FILE} digest)
file(WRITE ${DIGEST_SOURCE}
  "// Written when the help file was compiled.\n"
  "#include \"help/builtin_help.h\"\n\n"
  "namespace brelvane::resources {\n\n"
  "std::string_view builtin_help_digest() { return \"${digest}\"; }\n\n"
  "}  // namespace brelvane::resources\n")

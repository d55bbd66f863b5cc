# Compiles the help pages into the help file and writes its MD5 digest as a C++
# source. The compiler writes beside its project, so it works on a copy.
#
# Help viewers read the project, the contents and the index in the code page of
# the help file's language (GBK for Chinese), while the pages name their own
# character set; so the project and the contents are converted on the copy.
file(REMOVE_RECURSE ${WORK})
file(COPY ${PAGES}/ DESTINATION ${WORK})
foreach(name brelvane.hhp toc.hhc)
  execute_process(
    COMMAND iconv -f UTF-8 -t GBK ${PAGES}/${name}
    OUTPUT_FILE ${WORK}/${name}
    RESULT_VARIABLE result
  )
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "iconv could not convert ${name} to GBK")
  endif()
endforeach()
execute_process(
  COMMAND ${CHMCMD} --verbosity 0 brelvane.hhp
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output
)
if(NOT result EQUAL 0 OR NOT EXISTS ${WORK}/brelvane_help.chm)
  message(FATAL_ERROR "chmcmd failed:\n${output}")
endif()
file(RENAME ${WORK}/brelvane_help.chm ${HELP_FILE})
file(MD5 ${HELP_FILE} digest)
file(WRITE ${DIGEST_SOURCE}
  "// Written when the help file was compiled.\n"
  "#include \"help/builtin_help.h\"\n\n"
  "namespace brelvane::resources {\n\n"
  "std::string_view builtin_help_digest() { return \"${digest}\"; }\n\n"
  "}  // namespace brelvane::resources\n")

# Turns one table file into a C++ source that holds its text, so that the
# program carries its tables without reading files at run time.
file(READ ${INPUT} content)
file(WRITE ${OUTPUT}
  "// Generated from ${TABLE}.txt; edit that file instead.\n"
  "#include <string_view>\n\n"
  "namespace brelvane::diagram::patterns {\n"
  "extern const std::string_view ${SYMBOL};\n"
  "const std::string_view ${SYMBOL} = R\"brelvane_table(${content})brelvane_table\";\n"
  "}  // namespace brelvane::diagram::patterns\n")

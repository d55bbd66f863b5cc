# Writes the table files into one C++ source, each as a raw string literal with
# its name, so that the program carries its tables without reading files at run
# time. TABLES is a comma-separated list of names; DIR holds <name>.txt.
string(REPLACE "," ";" tables "${TABLES}")
set(body "")
foreach(table ${tables})
  file(READ ${DIR}/${table}.txt content)
  string(APPEND body "    {\"${table}\", R\"brelvane_table(${content})brelvane_table\"},\n")
endforeach()
file(WRITE ${OUTPUT}
  "// Generated from the table files beside the engine; edit those instead.\n"
  "#include \"diagram/patterns/pattern_data.h\"\n\n"
  "namespace brelvane::diagram::patterns {\n\n"
  "const std::vector<TableText>& embedded_tables() {\n"
  "  static const std::vector<TableText> tables = {\n${body}  };\n"
  "  return tables;\n"
  "}\n\n"
  "}  // namespace brelvane::diagram::patterns\n")

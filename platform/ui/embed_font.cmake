# embed_font.cmake -- writes a TrueType file as a C++ byte array (run with cmake -P).
#   cmake -DINPUT=<font.ttf> -DOUTPUT=<file.cpp> -P embed_font.cmake
if(NOT INPUT OR NOT OUTPUT)
  message(FATAL_ERROR "embed_font.cmake needs -DINPUT=<ttf> and -DOUTPUT=<cpp>")
endif()
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR size "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Break the one long line every 32 bytes so compilers and editors cope.
string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
  "// Generated at build time from ${INPUT}; do not edit.\n"
  "#include <cstddef>\n\n"
  "namespace cg {\n"
  "extern const unsigned char kEmbeddedFontData[];\n"
  "extern const std::size_t kEmbeddedFontSize;\n"
  "const unsigned char kEmbeddedFontData[] = {\n${bytes}\n};\n"
  "const std::size_t kEmbeddedFontSize = ${size};\n"
  "}  // namespace cg\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")

# ui.cmake -- the built-in font and the stb_truetype rasteriser for cg_platform_ui.
# Included once, after cg_platform_ui is defined: include(${CMAKE_CURRENT_SOURCE_DIR}/ui/ui.cmake)
include_guard(GLOBAL)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
set(CG_UI_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    CACHE FILEPATH "TrueType font built into the game (Debian package fonts-dejavu-core)")
if(NOT EXISTS ${CG_UI_FONT_FILE})
  message(FATAL_ERROR "Font ${CG_UI_FONT_FILE} is missing: install the Debian package fonts-dejavu-core")
endif()

set(cg_ui_font_cpp ${CMAKE_BINARY_DIR}/generated/ui/EmbeddedFont.cpp)
# The command hangs off a custom target of this directory, so the library may live in another.
add_custom_command(OUTPUT ${cg_ui_font_cpp}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${CG_UI_FONT_FILE} -DOUTPUT=${cg_ui_font_cpp}
          -P ${CMAKE_CURRENT_LIST_DIR}/embed_font.cmake
  DEPENDS ${CG_UI_FONT_FILE} ${CMAKE_CURRENT_LIST_DIR}/embed_font.cmake
  COMMENT "Embedding ${CG_UI_FONT_FILE}"
  VERBATIM)
add_custom_target(cg_platform_ui_font DEPENDS ${cg_ui_font_cpp})
set_source_files_properties(${cg_ui_font_cpp} TARGET_DIRECTORY cg_platform_ui PROPERTIES GENERATED ON)
target_sources(cg_platform_ui PRIVATE ${cg_ui_font_cpp})
add_dependencies(cg_platform_ui cg_platform_ui_font)
target_link_libraries(cg_platform_ui PUBLIC PkgConfig::STB)
target_compile_definitions(cg_platform_ui PRIVATE CG_UI_EMBEDDED_FONT=1)

# sdl.cmake -- the real backends (SDL2 window, input and sound; the OpenGL renderer) in one
# library, cg_platform_sdl, that only the game program and the screenshot tests link.
pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY IMPORTED_TARGET epoxy)
pkg_check_modules(STB IMPORTED_TARGET stb)
if(NOT SDL2_FOUND OR NOT EPOXY_FOUND)
  message(STATUS "SDL2 or libepoxy missing: building without the window backends")
  return()
endif()

file(GLOB_RECURSE sdl_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/sdl/*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/*/gl/*.cpp)
if(sdl_sources)
  add_library(cg_platform_sdl STATIC ${sdl_sources})
  set(sdl_scope PUBLIC)
else()
  add_library(cg_platform_sdl INTERFACE)
  set(sdl_scope INTERFACE)
endif()
target_include_directories(cg_platform_sdl ${sdl_scope} ${PROJECT_SOURCE_DIR})
target_link_libraries(cg_platform_sdl ${sdl_scope} cg_options cg_platform cg_platform_app PkgConfig::SDL2
                      PkgConfig::EPOXY)
if(STB_FOUND)
  target_link_libraries(cg_platform_sdl ${sdl_scope} PkgConfig::STB)
endif()

# The render benchmarks draw real frames, so they need this library too; bench/ is added after
# platform/, hence the deferred call.
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL cg_link_render_bench)
function(cg_link_render_bench)
  foreach(bench bench_render bench_battle_frame)
    if(TARGET ${bench})
      target_link_libraries(${bench} PRIVATE cg_platform_sdl)
    endif()
  endforeach()
endfunction()

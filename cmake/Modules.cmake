# Modules.cmake -- one library per top folder, warnings and sanitizers in one place.

add_library(cg_options INTERFACE)
target_compile_options(cg_options INTERFACE -Wall -Wextra)
if(CG_WERROR)
  target_compile_options(cg_options INTERFACE -Werror)
endif()
# A unity build (CI's, for its compile time) reads each .cpp as if it were a header of the batch,
# so gcc's warning about anonymous-namespace types in headers no longer means what it says.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(cg_options INTERFACE -Wno-subobject-linkage)
endif()
if(CG_SANITIZE AND CG_SANITIZE_THREAD)
  message(FATAL_ERROR "CG_SANITIZE and CG_SANITIZE_THREAD cannot be combined")
endif()
if(CG_SANITIZE_THREAD)
  target_compile_options(cg_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(cg_options INTERFACE -fsanitize=thread)
endif()
if(CG_SANITIZE)
  target_compile_options(cg_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined)
  target_link_options(cg_options INTERFACE -fsanitize=address,undefined)
  # Every kept world value of a transform is checked against a fresh derivation,
  # and the scene's frame lists against every behaviour's state, once a frame.
  target_compile_definitions(cg_options INTERFACE CG_CHECK_TRANSFORM_CACHE CG_CHECK_FRAME_LISTS)
endif()

# cg_module(NAME DIR [EXCLUDE regex] [DEPS libs...]): a static library of every .cpp below DIR.
function(cg_module name dir)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC cg_options ${ARG_DEPS})
endfunction()

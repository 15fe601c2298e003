# Shared build settings for every target of the project.

add_library(tw_options INTERFACE)
target_compile_options(tw_options INTERFACE -Wall -Wextra -Wpedantic)
if(TW_WERROR)
  target_compile_options(tw_options INTERFACE -Werror)
  # GCC 12 at -O3 reports overflows inside std::vector's own inlined code that cannot happen
  # (its bugs 105329 / 105651); they stay visible as warnings.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(tw_options INTERFACE -Wno-error=stringop-overflow -Wno-error=restrict)
  endif()
endif()
if(TW_SANITIZE)
  # float-cast-overflow is not in GCC's default undefined set: a float too large for an int
  # (a tiny camera or sprite scale reaching the rasterizer) must stop the tests too.
  target_compile_options(tw_options INTERFACE -fsanitize=address,undefined,float-cast-overflow
                                              -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined,float-cast-overflow)
  target_link_options(tw_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()

# tw_folder_library(NAME DIR [DEPS...] [EXCLUDE FILE...]): one static library from every
# .cpp below DIR but the excluded ones, linking DEPS. New files are picked up without editing
# any list.
function(tw_folder_library name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "EXCLUDE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(arg_EXCLUDE)
    list(REMOVE_ITEM sources ${arg_EXCLUDE})
  endif()
  # The browser build and the desktop build each leave out the other's platform files.
  if(EMSCRIPTEN)
    list(FILTER sources EXCLUDE REGEX "/platform/desktop/")
  else()
    list(FILTER sources EXCLUDE REGEX "/platform/web/")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC tw_options ${arg_UNPARSED_ARGUMENTS})
endfunction()

# tw_test_folder(NAME DIR DEPS...): one GoogleTest program from every .cpp below DIR,
# its cases registered with CTest one by one.
function(tw_test_folder name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE TW_ASSETS_DIR="${TW_ASSETS_DIR}"
                                             TW_FIXTURES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${dir}")
  include(GoogleTest)
  gtest_discover_tests(${name} WORKING_DIRECTORY "${CMAKE_BINARY_DIR}" DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

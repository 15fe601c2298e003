# Folders depend one way: no source file of a folder includes a header of a folder above it in
# the order the README's layout section gives (the indented line "engine < shared < ...").
#   cmake -DROOT=<checkout> -P folder_order.cmake
# Prints every include that reaches up, as file:line, and fails if there is one.

cmake_minimum_required(VERSION 3.25)

file(READ "${ROOT}/README.md" readme)
string(REGEX MATCH "\n    engine <[^\n]*" order_line "${readme}")
if(NOT order_line)
  message(FATAL_ERROR "README.md: no line '    engine < ...' giving the order of the folders")
endif()
string(STRIP "${order_line}" order_line)
string(REPLACE "<" ";" order "${order_line}")
list(TRANSFORM order STRIP)

set(upward 0)
list(LENGTH order count)
math(EXPR last "${count} - 1")
foreach(rank RANGE ${last})
  list(GET order ${rank} folder)
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.hpp"
       "${ROOT}/${folder}/*.h")
  foreach(source ${sources})
    file(STRINGS "${source}" lines REGEX "^#include \"")
    file(STRINGS "${source}" all_lines)
    foreach(line ${lines})
      string(REGEX MATCH "^#include \"([^/\"]+)/" included "${line}")
      if(NOT included)
        continue()
      endif()
      list(FIND order "${CMAKE_MATCH_1}" included_rank)
      if(included_rank GREATER rank)
        list(FIND all_lines "${line}" index)
        math(EXPR number "${index} + 1")
        file(RELATIVE_PATH shown "${ROOT}" "${source}")
        message("${shown}:${number}: ${folder}/ includes ${CMAKE_MATCH_1}/, which is above it")
        math(EXPR upward "${upward} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(upward GREATER 0)
  message(FATAL_ERROR "${upward} include(s) reach a folder above their own (order: ${order_line})")
endif()
message("Every include of ${order_line} points down.")

# A data directory where nothing can be written (a file in its place, a file as its parent):
# the game warns once on the terminal, still plays, and exits normally.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/blocker" "not a directory")

foreach(dir "${WORK}/blocker" "${WORK}/blocker/tenthwave")
  execute_process(COMMAND "${PROGRAM}" --headless --seed 1 --scene Level01 --seconds 1
                          --data-dir "${dir}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${dir}: exit status ${status}: ${err}")
  endif()
  string(REGEX MATCHALL "Progress will not be kept" warnings "${err}")
  list(LENGTH warnings count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${dir}: expected one warning line, the terminal shows: ${err}")
  endif()
endforeach()

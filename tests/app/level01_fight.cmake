# build/tenthwave on Level01 for five minutes of play with a script that runs both ways,
# jumps and holds fire all along: the walkers die, so waves end and at least three are done.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
execute_process(
  COMMAND "${PROGRAM}" --headless --scene Level01 --seed 1 --seconds 300
          --log "${WORK}/fight.log" --data-dir "${WORK}/data" --script "${SCRIPT}"
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors TIMEOUT 110)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}: ${errors}")
endif()
file(STRINGS "${WORK}/fight.log" lines)
set(done 0)
foreach(line IN LISTS lines)
  if(line STREQUAL "Done")
    math(EXPR done "${done} + 1")
  endif()
endforeach()
if(done LESS 3)
  message(FATAL_ERROR "only ${done} waves done in five minutes: ${lines}")
endif()

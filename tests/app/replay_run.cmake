# build/tenthwave on Level01: a scripted headless run recorded with --record, then the record
# replayed twice. Both replays end in the state hash of the recorded run (the record carries
# its seed); the same record with another --seed ends elsewhere. A run with a window (SDL's
# dummy video driver, frames as long as they really take) replays headless to its own hash
# too, since the record carries the frames' lengths. Each run has a new data directory, so
# that earnings banked by one do not change the next. A record file in a directory that does
# not exist is refused before the run, with a line and status 2.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(run_level01 name out)
  file(MAKE_DIRECTORY "${WORK}/${name}")
  file(WRITE "${WORK}/${name}/settings.json" "{\"tutCount\":0}")
  execute_process(
    COMMAND "${PROGRAM}" --scene Level01 --data-dir "${WORK}/${name}" --stats ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 60)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name}: exit status ${status}: ${errors}")
  endif()
  if(NOT output MATCHES "state hash ([0-9a-f]+)\n")
    message(FATAL_ERROR "${name}: no state hash in: ${output}")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

set(headless --headless --seconds 20)
run_level01(recorded recorded ${headless} --seed 3 --script "${SCRIPT}" --record "${WORK}/run.json")
file(READ "${WORK}/run.json" record)
if(NOT record MATCHES "^{\"seed\": 3, \"events\": \\[\n" OR NOT record MATCHES "\"press\":\"ShootButton\"")
  message(FATAL_ERROR "the record does not hold the seed and the script's presses: ${record}")
endif()
run_level01(first first ${headless} --script "${WORK}/run.json")
run_level01(second second ${headless} --script "${WORK}/run.json")
if(NOT first STREQUAL recorded OR NOT second STREQUAL recorded)
  message(FATAL_ERROR "replays end in ${first} and ${second}, the recorded run in ${recorded}")
endif()
run_level01(reseeded reseeded ${headless} --script "${WORK}/run.json" --seed 4)
if(reseeded STREQUAL recorded)
  message(FATAL_ERROR "another seed ends in the same state ${recorded}")
endif()

# Without --seconds the replay runs the record's frames.
run_level01(windowed windowed --seconds 4 --ads none --script "${SCRIPT}" --record "${WORK}/window.json")
run_level01(replayed replayed --headless --script "${WORK}/window.json")
if(NOT replayed STREQUAL windowed)
  message(FATAL_ERROR "the window's run ends in ${windowed}, its headless replay in ${replayed}")
endif()

execute_process(
  COMMAND "${PROGRAM}" --headless --scene Level01 --frames 1 --record "${WORK}/none/run.json"
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors TIMEOUT 60)
if(NOT status EQUAL 2 OR NOT errors MATCHES "^tenthwave: cannot write the record file ")
  message(FATAL_ERROR "an unwritable record: status ${status}: ${errors}")
endif()

# What a person who starts build/tenthwave sees on the terminal: warnings and errors only,
# the game's log lines with --verbose; a missing scene on the command line is an error.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")

function(run_program out err status)
  execute_process(COMMAND "${PROGRAM}" --headless --seed 1 --data-dir "${WORK}/data" ${ARGN}
                  RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 60)
  set(${out} "${output}" PARENT_SCOPE)
  set(${err} "${errors}" PARENT_SCOPE)
  set(${status} "${code}" PARENT_SCOPE)
endfunction()

run_program(out err status --scene Level01 --seconds 3 --log "${WORK}/quiet.log")
file(READ "${WORK}/quiet.log" logged)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "quiet run: exit status ${status}: ${err}")
endif()
if(out MATCHES "Checking|HasKey|RandomedEnemy")
  message(FATAL_ERROR "quiet run: log lines on the terminal: ${out}")
endif()
if(NOT logged MATCHES "Checking")
  message(FATAL_ERROR "quiet run: the log file lacks the game's lines: ${logged}")
endif()

run_program(out err status --scene Level01 --seconds 3 --verbose)
if(NOT status EQUAL 0 OR NOT out MATCHES "Checking")
  message(FATAL_ERROR "verbose run (status ${status}): no log lines on the terminal: ${out}")
endif()

# An exit status, never a signal: a crash (or a sanitizer's abort) after the line is a fault too.
run_program(out err status --scene NoSuchScene --frames 1)
if(NOT status MATCHES "^[1-9][0-9]*$" OR NOT err MATCHES "^tenthwave: no scene named 'NoSuchScene'")
  message(FATAL_ERROR "missing start scene: status ${status}, said: ${err}")
endif()

# build/tenthwave on Level01, headless, twice on one new data directory with the same input
# script. The first run is a first start: the tutorial comes, the script's tap closes it and
# the first wave's enemies come (walkers, gunmen and Tuntulas: RandomedEnemy 0, 1 and 2); the
# lines of the kinds Level01 does not have (the bomber's "Throw", the laser's "ThrowRight")
# never show. The second run finds the tutorial count stored at 0: it
# shows nothing, so the same tap finds no button.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")

function(run_level01 seconds log)
  execute_process(
    COMMAND "${PROGRAM}" --headless --scene Level01 --seed 1 --seconds ${seconds}
            --log "${WORK}/${log}" --data-dir "${WORK}/data" --script "${SCRIPT}"
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors TIMEOUT 60)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${log}: exit status ${status}: ${errors}")
  endif()
  file(STRINGS "${WORK}/${log}" lines)
  set(lines "${lines}" PARENT_SCOPE)
endfunction()

function(count_lines regex out)
  set(n 0)
  foreach(line IN LISTS lines)
    if(line MATCHES "${regex}")
      math(EXPR n "${n} + 1")
    endif()
  endforeach()
  set(${out} ${n} PARENT_SCOPE)
endfunction()

run_level01(120 first.log)
count_lines("^RandomedEnemy [012]$" spawns)
count_lines("^RandomedEnemy" anySpawn)
count_lines("^(Throw|ThrowRight)$" otherKinds)
count_lines("^Script: no active button" missed)
count_lines("^HasKey$" hasKey)
if(spawns LESS 2 OR NOT spawns EQUAL anySpawn)
  message(FATAL_ERROR "first run: ${spawns} Level01 enemy spawns of ${anySpawn}: ${lines}")
endif()
if(NOT otherKinds EQUAL 0)
  message(FATAL_ERROR "first run: lines of enemy kinds Level01 does not have: ${lines}")
endif()
if(NOT missed EQUAL 0 OR NOT hasKey EQUAL 0)
  message(FATAL_ERROR "first run: the tutorial was not there to be closed: ${lines}")
endif()

run_level01(5 second.log)
count_lines("^HasKey$" hasKey)
count_lines("^Script: no active button 'TutorialCloseButton'$" missed)
if(NOT hasKey EQUAL 1 OR NOT missed EQUAL 1)
  message(FATAL_ERROR "second run: the tutorial should not come again: ${lines}")
endif()

# build/tenthwave headless on Level01 under the bot: --stats draws no frame at all, and with
# --screenshot exactly one, the last, which is written as a PNG file. Drawing or not, the run
# ends in the same state.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(run_level01 name)
  file(MAKE_DIRECTORY "${WORK}/${name}")
  execute_process(
    COMMAND "${PROGRAM}" --headless --scene Level01 --seconds 20 --seed 3 --autoplay
            --data-dir "${WORK}/${name}" --stats ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 60)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name}: exit status ${status}: ${errors}")
  endif()
  if(NOT output MATCHES "  drawn ([0-9]+)\n")
    message(FATAL_ERROR "${name}: no count of drawn frames in: ${output}")
  endif()
  set(${name}_drawn "${CMAKE_MATCH_1}" PARENT_SCOPE)
  if(NOT output MATCHES "state hash ([0-9a-f]+)\n")
    message(FATAL_ERROR "${name}: no state hash in: ${output}")
  endif()
  set(${name}_hash "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

run_level01(plain)
run_level01(pictured --screenshot "${WORK}/last.png")
if(NOT plain_drawn EQUAL 0 OR NOT pictured_drawn EQUAL 1)
  message(FATAL_ERROR "--stats drew ${plain_drawn} frames, --screenshot ${pictured_drawn}")
endif()
if(NOT plain_hash STREQUAL pictured_hash)
  message(FATAL_ERROR "drawing changed the run: ${plain_hash} without, ${pictured_hash} with")
endif()
file(READ "${WORK}/last.png" signature LIMIT 8 HEX)
file(SIZE "${WORK}/last.png" size)
if(NOT signature STREQUAL "89504e470d0a1a0a" OR size LESS 10000)
  message(FATAL_ERROR "the screenshot is no picture: ${signature}, ${size} bytes")
endif()

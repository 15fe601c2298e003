# build/tenthwave with --levels Level01,Level02 and --report-every 1 for three seconds: a script
# leaves Level01 for the menu by the pause menu, and the run goes on in Level02 instead of the
# menu. The log names each scene start; standard output has one report line a second.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
file(WRITE "${WORK}/data/settings.json" "{\"tutCount\":0}")
file(WRITE "${WORK}/leave.json"
     "[{\"frame\": 60, \"key\": \"Escape\"}, {\"frame\": 75, \"tap\": \"MainMenuButton\"}]")
execute_process(
  COMMAND "${PROGRAM}" --headless --levels Level01,Level02 --report-every 1 --seconds 3
          --data-dir "${WORK}/data" --script "${WORK}/leave.json" --log "${WORK}/run.log"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}: ${errors}")
endif()
file(STRINGS "${WORK}/run.log" scenes REGEX "^Scene ")
if(NOT scenes STREQUAL "Scene Level01;Scene Menu;Scene Level02")
  message(FATAL_ERROR "scene starts: ${scenes}")
endif()
set(report "report t=[0-9.]+ scene=[A-Za-z0-9]+ frames=[0-9]+ objects=[0-9]+ rss_kb=[0-9]+ ")
set(report "${report}frame_ms_p50=[0-9.]+ frame_ms_p99=[0-9.]+\n")
if(NOT output MATCHES "^${report}${report}report t=3.0 scene=Level02 frames=180 ")
  message(FATAL_ERROR "report lines: ${output}")
endif()

execute_process(
  COMMAND "${PROGRAM}" --headless --levels Level01,Nowhere --frames 1
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors TIMEOUT 60)
if(NOT status EQUAL 2 OR NOT errors MATCHES "no scene named 'Nowhere'")
  message(FATAL_ERROR "an unknown level: status ${status}: ${errors}")
endif()

# A soak's length is wall time: --wall-seconds ends a run that has no frame limit, and
# --report-every then reports by wall seconds (more than one line in one wall second).
execute_process(
  COMMAND "${PROGRAM}" --headless --scene Level01 --wall-seconds 1 --report-every 0.25
          --data-dir "${WORK}/data" --log "${WORK}/wall.log"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "a wall-clock run: exit status ${status}: ${errors}")
endif()
string(REGEX MATCHALL "report t=" lines "${output}")
list(LENGTH lines count)
if(count LESS 2)
  message(FATAL_ERROR "a wall-clock run reported ${count} times: ${output}")
endif()

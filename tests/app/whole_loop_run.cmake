# The whole loop through build/tenthwave, headless with the desktop stand-in for videos, on
# one new data directory. First start: English is chosen, two videos are watched from the
# shop's offer (the buy button with too few coins), Level01 is played with the scripted route
# until coins are collected and khinkali carried into the house, the pause menu leads back to
# the menu (saving the earnings), two more videos from the M16A4's offer, and the AK-47 is
# bought and the shop closed. Second start: no language is asked, the shop opens and closes (which saves the
# scene's wallet and rows again), and both save files read back exactly as the first start
# left them.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")

function(run_game script frames log)
  execute_process(
    COMMAND "${PROGRAM}" --headless --ads desktop --seed 1 --frames ${frames}
            --log "${WORK}/${log}" --data-dir "${WORK}/data" --script "${script}"
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors TIMEOUT 280)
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

function(dump file out)
  execute_process(COMMAND "${SAVE_TOOL}" dump "${WORK}/data/${file}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE text ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "tenthwave-save dump ${file}: ${status}: ${errors}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

run_game("${SCRIPTS}/whole_loop_first.json" 9500 first.log)
count_lines("^Script: no active button" missed)
count_lines("^you have rewarded with 500 coins$" rewards)
count_lines("^ItemBought$" bought)
if(NOT missed EQUAL 0 OR NOT rewards EQUAL 4 OR NOT bought EQUAL 1)
  message(FATAL_ERROR "first start: ${missed} missed taps, ${rewards} videos, ${bought} "
                      "purchases: ${lines}")
endif()

dump(DataGameplay.dat gameplay)
dump(DataMenu.dat menu)
string(JSON coins GET "${gameplay}" root members playerScoreData members coin)
string(JSON khinkali GET "${gameplay}" root members playerScoreData members khinkali)
string(JSON firstGun GET "${menu}" root members shopGunsData members _items elements 0 members name)
string(JSON akBought GET "${menu}" root members shopGunsData members _items elements 0 members isUnlocked)
string(JSON m16Bought GET "${menu}" root members shopGunsData members _items elements 1 members isUnlocked)
# Four videos (2000) and the level's coins, less the AK-47's price.
file(READ "${CATALOGUE}" catalogue)
string(JSON akPrice GET "${catalogue}" weapons 0 price)
math(EXPR least "2000 - ${akPrice}")
math(EXPR most "2000 - ${akPrice} + 1000")
if(NOT coins GREATER least OR NOT coins LESS most OR NOT khinkali GREATER 0)
  message(FATAL_ERROR "first start saved ${coins} coins and ${khinkali} khinkali: ${gameplay}")
endif()
if(NOT firstGun STREQUAL "AK-47" OR NOT akBought STREQUAL "ON" OR NOT m16Bought STREQUAL "OFF")
  message(FATAL_ERROR "first start saved the weapons wrongly: ${menu}")
endif()

run_game("${SCRIPTS}/whole_loop_second.json" 90 second.log)
count_lines("^Script: no active button 'EnglishButton'$" asked)
count_lines("^Loaded$" loaded)
count_lines("^Saved$" saved)
if(NOT asked EQUAL 1 OR loaded LESS 1 OR saved LESS 1)
  message(FATAL_ERROR "second start: language asked again, or nothing loaded and saved: ${lines}")
endif()
dump(DataGameplay.dat gameplayAgain)
dump(DataMenu.dat menuAgain)
if(NOT gameplayAgain STREQUAL gameplay OR NOT menuAgain STREQUAL menu)
  message(FATAL_ERROR "second start lost progress:\n${gameplayAgain}\n${menuAgain}")
endif()
message(STATUS "${coins} coins, ${khinkali} khinkali and the AK-47 kept")

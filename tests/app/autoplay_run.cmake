# build/tenthwave --autoplay, headless, on a new data directory.
#
# With -DSCENE=LevelNN: the bot plays that level with seed SEED and must finish it within
# BOUND seconds of game time: the log shows "Level complete". With -DREPLAY=1 as well, the
# input the bot gave is recorded (--record) and replayed without the bot (--script): the
# replay logs the same game, line for line and frame for frame (the bot's own lines aside),
# so the bot played through the input alone.
#
# With -DBOUGHT=1 as well, the level is not played from a fresh save: the bot first spends
# what the shop's two videos pay in the menu (the AK-47), as a player who has reached that
# level owns more than the Pistol; it takes the weapon up in the house.
#
# Without SCENE: the bot starts in the menu (a first start: the language question, then the
# tutorial), plays Level01 to its end, buys a weapon in the shop and opens Level02 with the
# khinkali it banked (Level01 again first while they fall short of its price). The same run again on another new data directory writes the same log:
# the bot is as deterministic as the game.
if(DEFINED SCENE AND DEFINED REPLAY)
  set(name "${SCENE}_seed${SEED}_replay")
elseif(DEFINED SCENE)
  set(name "${SCENE}_seed${SEED}")
else()
  set(name "menu_seed${SEED}")
endif()
file(REMOVE_RECURSE "${WORK}/${name}")

# One run in WORK/NAME/RUN; arguments after RUN go to the program after these.
function(play run)
  set(dir "${WORK}/${name}/${run}")
  file(MAKE_DIRECTORY "${dir}/data")
  set(args --headless --seed ${SEED} --seconds ${BOUND} --data-dir "${dir}/data"
           --log "${dir}/log.txt" --log-frames)
  if(DEFINED SCENE)
    # A player who has closed the tutorial before.
    file(WRITE "${dir}/data/settings.json" "{\"tutCount\":0}")
    if(DEFINED BOUGHT)
      execute_process(COMMAND "${PROGRAM}" --headless --autoplay --ads desktop --seed ${SEED}
                              --seconds 20 --data-dir "${dir}/data" --log "${dir}/shop.txt"
                      RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors TIMEOUT 60)
      file(STRINGS "${dir}/shop.txt" bought REGEX "ItemBought")
      if(NOT status EQUAL 0 OR NOT bought)
        message(FATAL_ERROR "${name}: nothing bought in the menu first (${status}): ${errors}")
      endif()
    endif()
    list(APPEND args --scene ${SCENE})
  endif()
  list(APPEND args ${ARGN})
  execute_process(COMMAND "${PROGRAM}" ${args} RESULT_VARIABLE status OUTPUT_QUIET
                  ERROR_VARIABLE errors TIMEOUT 60)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name}: exit status ${status}: ${errors}")
  endif()
  file(STRINGS "${dir}/log.txt" lines)
  set(lines "${lines}" PARENT_SCOPE)
  set(log "${dir}/log.txt" PARENT_SCOPE)
endfunction()

# The lines without their frame prefix, in order, that match `regex`.
function(matching regex out)
  set(found "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^f=[0-9]+ t=[0-9.]+ " "" text "${line}")
    if(text MATCHES "${regex}")
      list(APPEND found "${text}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

if(DEFINED REPLAY)
  play(first --autoplay --record "${WORK}/${name}/input.json")
else()
  play(first --autoplay)
endif()
matching("^Level complete$" complete)
if(NOT complete)
  matching("^(Done|Revive|Autoplay: .*)$" story)
  message(FATAL_ERROR "${name}: no \"Level complete\" within ${BOUND} s: ${story}")
endif()
# The log's lines but the bot's own ("Autoplay: ..."), frame prefixes kept.
function(game_lines out)
  set(kept "")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^f=[0-9]+ t=[0-9.]+ Autoplay: ")
      list(APPEND kept "${line}")
    endif()
  endforeach()
  set(${out} "${kept}" PARENT_SCOPE)
endfunction()
if(DEFINED SCENE AND DEFINED REPLAY)
  game_lines(played)
  play(replay --script "${WORK}/${name}/input.json" --ads desktop)
  game_lines(replayed)
  if(NOT played STREQUAL replayed)
    message(FATAL_ERROR "${name}: the replay of the bot's input went another way (logs in "
                        "${WORK}/${name})")
  endif()
  return()
endif()
if(DEFINED SCENE)
  return()
endif()

# The menu comes again after the language is chosen.
matching("^Autoplay: (Menu|Level0[1-4])$" scenes)
string(REPLACE ";" "," order "${scenes}")
set(expected "^(Autoplay: Menu,)+(Autoplay: Level01,(Autoplay: Menu,)+)+Autoplay: Level02")
if(NOT order MATCHES "${expected}")
  message(FATAL_ERROR "${name}: menu, Level01 (once or more), menu and Level02 expected: ${order}")
endif()
matching("^ItemBought$" bought)
if(NOT bought)
  message(FATAL_ERROR "${name}: nothing was bought in the shop")
endif()
matching("^Autoplay: tap .*(EnglishButton|TutorialCloseButton)$" firstStart)
list(LENGTH firstStart asked)
if(NOT asked EQUAL 2)
  message(FATAL_ERROR "${name}: the language and the tutorial were not answered: ${firstStart}")
endif()
set(firstLog "${log}")
play(second --autoplay)
file(READ "${firstLog}" a)
file(READ "${log}" b)
if(NOT a STREQUAL b)
  message(FATAL_ERROR "${name}: a second run with the same seed went another way")
endif()

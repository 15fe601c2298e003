# A new player who never watches a video: build/tenthwave --autoplay --ads none from the menu
# of a fresh data directory, for MINUTES game minutes, seed SEED. The coins the levels pay
# must buy a second weapon within 25 game minutes (about five plays of Level01), which the
# bot then chooses in the house's inventory and keeps for the next starts; and every weapon
# the catalogue (CATALOGUE, assets/weapons.json) sells before the run ends, with the four
# levels played a few times each.
set(dir "${WORK}/seed${SEED}")
file(REMOVE_RECURSE "${dir}")
file(MAKE_DIRECTORY "${dir}/data")
math(EXPR seconds "${MINUTES} * 60")
execute_process(
  COMMAND "${PROGRAM}" --headless --autoplay --ads none --seed ${SEED} --seconds ${seconds}
          --data-dir "${dir}/data" --log "${dir}/log.txt" --log-frames
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}: ${errors}")
endif()
file(STRINGS "${dir}/log.txt" lines)

# Seconds of game time of each line matching `regex`, in order.
function(times regex out)
  set(found "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^f=[0-9]+ t=([0-9.]+) (.*)$")
      set(at "${CMAKE_MATCH_1}")
      if(CMAKE_MATCH_2 MATCHES "${regex}")
        list(APPEND found "${at}")
      endif()
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

times("^rewarded with|^you have rewarded" videos)
if(videos)
  message(FATAL_ERROR "a video paid coins: ${videos}")
endif()

file(READ "${CATALOGUE}" catalogue)
string(JSON count LENGTH "${catalogue}" weapons)
set(forSale 0)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON owned GET "${catalogue}" weapons ${i} isUnlocked)
  if(NOT owned)
    math(EXPR forSale "${forSale} + 1")
  endif()
endforeach()

times("^ItemBought$" bought)
times("^Level complete$" finished)
list(LENGTH bought purchases)
list(LENGTH finished levels)
if(NOT bought)
  message(FATAL_ERROR "nothing bought in ${MINUTES} game minutes")
endif()
list(GET bought 0 first)
if(first GREATER 1500)
  message(FATAL_ERROR "the second weapon came at ${first} s, after 25 game minutes")
endif()
if(NOT purchases EQUAL forSale)
  message(FATAL_ERROR "${purchases} of the ${forSale} weapons for sale bought in ${MINUTES} "
                      "game minutes (${levels} levels finished), at ${bought} s")
endif()

# The first purchase is chosen in the house (a weapon not bought would be refused), and the
# choice is kept in the settings for the next starts: not the Pistol.
times("InventoryPanel/Box/Light/SelectButton$" selected)
set(chosen "")
foreach(t IN LISTS selected)
  if(t GREATER first AND NOT chosen)
    set(chosen ${t})
  endif()
endforeach()
times("^wadi iyide dzma$" refused)
if(NOT chosen OR refused)
  message(FATAL_ERROR "the bought weapon was not chosen in the house (taps at ${selected}, "
                      "refused at ${refused})")
endif()
file(READ "${dir}/data/settings.json" settings)
string(JSON held GET "${settings}" HeldWeapon)
foreach(i RANGE ${last})
  string(JSON name GET "${catalogue}" weapons ${i} name)
  if(name STREQUAL "Pistol" AND held EQUAL i)
    message(FATAL_ERROR "the Pistol is still the weapon taken up at a level start")
  endif()
endforeach()
message(STATUS "second weapon at ${first} s, all ${forSale} by ${bought} s, "
               "${levels} levels finished")

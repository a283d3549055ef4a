# Solves one deal and replays the printed script through the headless driver, as a player would
# feed it: the run must end in the win message and a table whose cards all lie on the
# foundations, and the solution must not be longer than the bound.
#
#   cmake -DPROGRAM=... -DDEAL="game;number;options..." -DMAX_MOVES=N -DWORK_DIR=... -P SolveAndReplay.cmake

foreach(var PROGRAM DEAL MAX_MOVES WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "SolveAndReplay.cmake needs -D${var}=...")
  endif()
endforeach()

string(REPLACE ";" "_" name "${DEAL}")
string(REPLACE "-" "" name "${name}")
set(script ${WORK_DIR}/${name}.qs)
file(MAKE_DIRECTORY ${WORK_DIR})

execute_process(COMMAND ${PROGRAM} --solve ${DEAL}
                RESULT_VARIABLE result OUTPUT_FILE ${script} ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  file(READ ${script} output)
  message(FATAL_ERROR "--solve ${DEAL} ended with ${result}: ${output}${error}")
endif()

# The comment line states the game, the number, the options and the number of moves.
file(STRINGS ${script} header LIMIT_COUNT 1)
list(GET DEAL 0 game)
list(GET DEAL 1 number)
if(NOT header MATCHES "^# quinterra --solve ${game} ${number}( [-a-z0-9 ]+)?: ([0-9]+) moves$")
  message(FATAL_ERROR "unexpected first line '${header}'")
endif()
set(moves ${CMAKE_MATCH_2})
if(moves GREATER MAX_MOVES)
  message(FATAL_ERROR "${moves} moves, more than the ${MAX_MOVES} this deal is solved in")
endif()

execute_process(COMMAND ${PROGRAM} --headless --memory-store --script ${script}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error)
if(NOT result EQUAL 0 OR NOT error STREQUAL "")
  message(FATAL_ERROR "the driver ended with ${result}: ${error}")
endif()

# Nothing but the win is announced, and the last line is the final table.
string(REGEX MATCHALL "message: [^\n]*" messages "${output}")
if(NOT messages STREQUAL "message: You won!")
  message(FATAL_ERROR "messages: ${messages}")
endif()
string(REGEX MATCH "[^\n]+\n$" state "${output}")
if(NOT state MATCHES "\"inProgress\":false")
  message(FATAL_ERROR "the game is still in progress: ${state}")
endif()
# Every pile but the foundations is empty: only they list cards.
string(REGEX MATCHALL "\"cards\":\\[\\]" empty_piles "${state}")
string(REGEX MATCHALL "\"id\":" piles "${state}")
list(LENGTH empty_piles empty_count)
list(LENGTH piles pile_count)
if(game STREQUAL "spider")
  set(foundations 8)
else()
  set(foundations 4)
endif()
math(EXPR others "${pile_count} - ${foundations}")
if(NOT empty_count EQUAL others)
  message(FATAL_ERROR "cards are left off the foundations: ${state}")
endif()

# Runs `PROGRAM --solve DEAL` and checks what it prints and its exit code.
#
#   cmake -DPROGRAM=... -DDEAL="game;number;options..." -DOUTPUT=text -DEXIT=N -P SolveOutcome.cmake

foreach(var PROGRAM DEAL OUTPUT EXIT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "SolveOutcome.cmake needs -D${var}=...")
  endif()
endforeach()
execute_process(COMMAND ${PROGRAM} --solve ${DEAL}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error)
if(NOT result EQUAL EXIT OR NOT output STREQUAL "${OUTPUT}\n" OR NOT error STREQUAL "")
  message(FATAL_ERROR "--solve ${DEAL}: exit ${result} (expected ${EXIT}), printed '${output}' "
                      "(expected '${OUTPUT}'), error '${error}'")
endif()

# Runs one headless script and compares what the program prints with the expected files.
#
#   cmake -DPROGRAM=... -DSCRIPT=dir/name.qs -DWORK_DIR=... -P RunScript.cmake
#
# The main run is `PROGRAM --headless --store STORE --script SCRIPT` on a fresh store file.
# Its standard output must equal name.out, its standard error name.err (empty when that file
# does not exist). Lines of the script starting with "#:" prepare the run, in order:
#   #: import FILE.reg   import the file into the store first (must succeed)
#   #: run FILE.qs       run another script on the same store first (must succeed)
#   #: then FILE.qs      after the main run, run another script on the same store; its output
#                        is compared too, following the main run's (it must succeed)
#   #: store-text TEXT   write TEXT as the store file before anything else (a damaged store)
#   #: exit N           the exit code expected of the main run (default 0)
# FILE names are relative to the script's folder.

foreach(var PROGRAM SCRIPT WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunScript.cmake needs -D${var}=...")
  endif()
endforeach()

get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WLE)
set(store ${WORK_DIR}/${name}.sqlite3)
file(MAKE_DIRECTORY ${WORK_DIR})
file(GLOB old_store ${store} ${store}-* ${store}.*)
if(old_store)
  file(REMOVE ${old_store})
endif()

set(expected_exit 0)
set(then_scripts)
file(STRINGS ${SCRIPT} directives REGEX "^#:")
foreach(line IN LISTS directives)
  string(REGEX MATCH "^#:[ ]*([a-z-]+)[ ]*(.*)$" matched "${line}")
  set(word "${CMAKE_MATCH_1}")
  set(argument "${CMAKE_MATCH_2}")
  if(word STREQUAL "import")
    execute_process(COMMAND ${PROGRAM} --store ${store} --import-registry ${dir}/${argument}
                    RESULT_VARIABLE result ERROR_VARIABLE error)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "import of ${argument} failed (${result}): ${error}")
    endif()
  elseif(word STREQUAL "run")
    execute_process(COMMAND ${PROGRAM} --headless --store ${store} --script ${dir}/${argument}
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "run of ${argument} failed (${result}): ${error}")
    endif()
  elseif(word STREQUAL "then")
    list(APPEND then_scripts ${argument})
  elseif(word STREQUAL "store-text")
    file(WRITE ${store} "${argument}\n")
  elseif(word STREQUAL "exit")
    set(expected_exit ${argument})
  else()
    message(FATAL_ERROR "unknown directive '#: ${line}'")
  endif()
endforeach()

execute_process(COMMAND ${PROGRAM} --headless --store ${store} --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK_DIR}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error)
foreach(then IN LISTS then_scripts)
  execute_process(COMMAND ${PROGRAM} --headless --store ${store} --script ${dir}/${then}
                  WORKING_DIRECTORY ${WORK_DIR}
                  RESULT_VARIABLE then_result OUTPUT_VARIABLE then_output ERROR_VARIABLE then_error)
  if(NOT then_result EQUAL 0)
    message(FATAL_ERROR "run of ${then} failed (${then_result}): ${then_error}")
  endif()
  string(APPEND output "${then_output}")
endforeach()

set(expected_output "")
if(EXISTS ${dir}/${name}.out)
  file(READ ${dir}/${name}.out expected_output)
endif()
set(expected_error "")
if(EXISTS ${dir}/${name}.err)
  file(READ ${dir}/${name}.err expected_error)
  # The store's path differs from machine to machine.
  string(REPLACE "@STORE@" "${store}" expected_error "${expected_error}")
endif()

set(failed FALSE)
if(NOT result STREQUAL expected_exit)
  message(SEND_ERROR "exit code ${result}, expected ${expected_exit}")
  set(failed TRUE)
endif()
if(NOT output STREQUAL expected_output)
  file(WRITE ${WORK_DIR}/${name}.actual.out "${output}")
  message(SEND_ERROR "standard output differs from ${name}.out; it is in ${WORK_DIR}/${name}.actual.out\n"
                     "--- expected\n${expected_output}--- actual\n${output}")
  set(failed TRUE)
endif()
if(NOT error STREQUAL expected_error)
  message(SEND_ERROR "standard error differs:\n--- expected\n${expected_error}--- actual\n${error}")
  set(failed TRUE)
endif()
if(failed)
  message(FATAL_ERROR "${name} failed")
endif()

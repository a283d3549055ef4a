# Shared compile settings for every target of the project.
add_library(quinterra_options INTERFACE)
target_compile_options(quinterra_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow
                                                   -Wnon-virtual-dtor -Wold-style-cast)
# GCC 12 at -O2 and above takes libstdc++'s inlined insert in "text" + std::string (every such
# concatenation) for an overlapping memcpy: its bug 105329, a false -Wrestrict, fixed in GCC 13.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(quinterra_options INTERFACE -Wno-restrict)
endif()
# Our presets and CI turn warnings into errors; a packager's plain build with another compiler
# or optimisation level must not fail on a warning that compiler alone gives.
if(QUINTERRA_WARNINGS_AS_ERRORS)
  target_compile_options(quinterra_options INTERFACE -Werror)
endif()
target_include_directories(quinterra_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
if(QUINTERRA_SANITIZE)
  target_compile_options(quinterra_options INTERFACE -fsanitize=address,undefined
                                                     -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(quinterra_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
# Coverage for libFuzzer in the code but its pixel loops; only the fuzz targets link the fuzzer.
if(QUINTERRA_FUZZ)
  target_compile_options(quinterra_options INTERFACE -fsanitize=fuzzer-no-link
    -fsanitize-coverage-ignorelist=${PROJECT_SOURCE_DIR}/fuzz/coverage.ignore)
endif()

# quinterra_layer(NAME SOURCES... DEPS ...): one static library per folder of src/.
function(quinterra_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;DEPS")
  add_library(quinterra_${name} STATIC ${ARG_SOURCES})
  target_link_libraries(quinterra_${name} PUBLIC quinterra_options ${ARG_DEPS})
endfunction()

# quinterra_test(NAME SOURCES... DEPS ...): one GoogleTest executable per folder of tests/.
function(quinterra_test name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;DEPS")
  add_executable(${name}_tests ${ARG_SOURCES})
  target_link_libraries(${name}_tests PRIVATE quinterra_options ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${name})
endfunction()

# quinterra_backend_module(NAME SOURCES... DEPS ...): the desktop back end NAME as the module
# quinterra-NAME.so, which the program loads only when it opens a window. The module uses the
# program's own platform layer (the program exports it) and links only its window system. It
# lies in the module folder beside the program, in the build tree as where it is installed.
function(quinterra_backend_module name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;DEPS")
  set(target quinterra-${name})
  add_library(${target} MODULE ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE quinterra_options ${ARG_DEPS})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    LIBRARY_OUTPUT_DIRECTORY ${QUINTERRA_MODULE_BUILD_DIR})
  install(TARGETS ${target} LIBRARY DESTINATION ${QUINTERRA_MODULE_INSTALL_DIR})
  set_property(GLOBAL APPEND PROPERTY QUINTERRA_BACKEND_MODULES ${target})
endfunction()

# One helper per kind of target, and the one place that sets warnings and sanitizers.

# Where the installed pieces go: the two main programs on the PATH, the exercises in a
# directory of their own so their short names never shadow system commands.
set(SUITE_EXERCISE_DIR "${CMAKE_INSTALL_LIBEXECDIR}/consolesuite")
set(SUITE_LIB_DIR "${CMAKE_INSTALL_LIBDIR}/consolesuite")

# Warnings and sanitizers for every target of the project.
function(suite_compile_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wformat=2)
  if(SUITE_SANITIZE)
    # -O1 and line tables are what the sanitizers' reports need, and build in half the time
    # of the optimised build with full debugging information.
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined -O1 -g1)
    # With the sanitizers' instrumentation GCC reports uninitialised reads inside std::regex
    # that cannot happen; the plain build keeps the warning for all code.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# A program of the suite: links the platform and its start-up unit, and finds the platform
# and kelvamo by a search path relative to itself, in the build tree and in the install tree.
# NO_INSTALL marks a test helper: built beside the tests, not among the programs in bin/.
# TOOL marks a helper that is installed with the programs (keycodes) but is not one of the
# programs the tests run through every check.
# Every installed program is listed, once, here: the global properties SUITE_PROGRAMS (the
# programs, in the order they are added) and SUITE_INSTALLED (name=install directory, tools
# included); suite_write_program_list hands them to the tests and scripts.
function(suite_program name)
  cmake_parse_arguments(P "CONSOLE;NO_INSTALL;TOOL" "RUNTIME_DIR" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  suite_compile_options(${name})
  # The programs call system("PAUSE") as a statement, as they were written; the pause command
  # always answers 0. With -D_FORTIFY_SOURCE (distributions' flags) the C library asks that
  # system's result be used, which no cast to void silences in GCC.
  target_compile_options(${name} PRIVATE -Wno-unused-result)
  target_link_libraries(${name} PRIVATE platform_start platform ${P_LIBS})
  if(P_CONSOLE)
    target_link_libraries(${name} PRIVATE conio)
  endif()
  if(NOT P_RUNTIME_DIR)
    set(P_RUNTIME_DIR ${CMAKE_INSTALL_BINDIR})
  endif()
  if(P_NO_INSTALL)
    set(output_dir "${CMAKE_BINARY_DIR}/tests")
  else()
    set(output_dir "${CMAKE_BINARY_DIR}/bin")
  endif()
  # The build tree has the libraries in lib/ beside bin/; the install tree in the suite's
  # library directory. The program is linked with the build tree's path, padded with slashes
  # (which the loader ignores) to the length of the installed one, and installing writes the
  # installed path over it in place. So each tree's binaries carry only their own path: CMake's
  # own rewriting would add the build directory and pad with empty entries, which the loader
  # reads as the working directory.
  file(RELATIVE_PATH rel "/${P_RUNTIME_DIR}" "/${SUITE_LIB_DIR}")
  set(installed_rpath "$ORIGIN/${rel}")
  set(build_rpath "$ORIGIN/../lib")
  string(LENGTH "${installed_rpath}" installed_length)
  string(LENGTH "${build_rpath}" build_length)
  if(build_length LESS installed_length)
    math(EXPR padding "${installed_length} - ${build_length}")
    string(REPEAT "/" ${padding} slashes)
    string(APPEND build_rpath "${slashes}")
  endif()
  set_target_properties(${name} PROPERTIES
    INSTALL_RPATH "${build_rpath}"
    BUILD_WITH_INSTALL_RPATH ON
    RUNTIME_OUTPUT_DIRECTORY "${output_dir}")
  if(NOT P_NO_INSTALL)
    set_property(GLOBAL APPEND PROPERTY SUITE_INSTALLED "${name}=${P_RUNTIME_DIR}")
    if(NOT P_TOOL)
      set_property(GLOBAL APPEND PROPERTY SUITE_PROGRAMS ${name})
    endif()
    install(TARGETS ${name} RUNTIME DESTINATION ${P_RUNTIME_DIR})
    install(CODE "file(RPATH_SET FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${P_RUNTIME_DIR}/${name}\"
                                 NEW_RPATH \"${installed_rpath}\")")
  endif()
endfunction()

# An exercise program: one line per program, e.g. suite_exercise(hello CONSOLE SOURCES HelloWorld.cpp).
# Listed in the global property SUITE_EXERCISES as well.
function(suite_exercise name)
  suite_program(${name} RUNTIME_DIR ${SUITE_EXERCISE_DIR} ${ARGN})
  if(NOT "TOOL" IN_LIST ARGN)
    set_property(GLOBAL APPEND PROPERTY SUITE_EXERCISES ${name})
  endif()
endfunction()

# Writes <build>/programs.txt once every program is added: one line per installed program,
# its name and its install directory, for the scripts and the install and package tests.
function(suite_write_program_list)
  get_property(installed GLOBAL PROPERTY SUITE_INSTALLED)
  set(text "")
  foreach(entry ${installed})
    string(REPLACE "=" " " line "${entry}")
    string(APPEND text "${line}\n")
  endforeach()
  file(WRITE "${CMAKE_BINARY_DIR}/programs.txt.new" "${text}")
  configure_file("${CMAKE_BINARY_DIR}/programs.txt.new" "${CMAKE_BINARY_DIR}/programs.txt" COPYONLY)
endfunction()

# A shared library of the suite (the platform, kelvamo): built into lib/, installed beside
# each other in the suite's private library directory.
function(suite_shared_library name)
  cmake_parse_arguments(L "" "" "SOURCES" ${ARGN})
  add_library(${name} SHARED ${L_SOURCES})
  suite_compile_options(${name})
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib"
    INSTALL_RPATH "$ORIGIN"
    BUILD_WITH_INSTALL_RPATH ON)
  install(TARGETS ${name} LIBRARY DESTINATION ${SUITE_LIB_DIR})
endfunction()

# A test executable, registered with CTest. Links the platform and GoogleTest.
function(suite_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  suite_compile_options(${name})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main ${T_LIBS})
  # The test-only platform library comes first, so it stands in for the installed one.
  # The path is set as it stands, since CMake cannot order two directories that both hold
  # a library of that name.
  set_target_properties(${name} PROPERTIES
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "${CMAKE_BINARY_DIR}/lib-testing;${CMAKE_BINARY_DIR}/lib"
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30 TEST_LIST ${name}_TESTS
    PROPERTIES ENVIRONMENT "SUITE_BIN=${CMAKE_BINARY_DIR}/bin")
  # The labels are set by a script of their own that CTest reads after the discovered tests:
  # a list given to the discovery as a property reaches the tests split into separate words,
  # so that only the first label would stick.
  set(labels_script "${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake")
  file(WRITE "${labels_script}"
       "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${T_LABELS}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${labels_script}")
endfunction()

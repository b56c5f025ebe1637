# Which optional parts are built: the tests and the benchmarks need packages that a plain
# build of the programs does not (GoogleTest, pkg-config, libvterm). Sets SUITE_BUILD_TESTS
# and SUITE_BUILD_BENCH from SUITE_TESTS and SUITE_BENCH (AUTO, ON or OFF).

# What the tests need and is not found, each with its Debian package.
set(suite_test_packages_missing)
set(suite_test_debian_packages)
find_package(GTest QUIET)
if(NOT GTest_FOUND)
  list(APPEND suite_test_packages_missing "GoogleTest (libgtest-dev)")
  list(APPEND suite_test_debian_packages libgtest-dev)
endif()
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(suite_vterm QUIET vterm)
  if(NOT suite_vterm_FOUND)
    list(APPEND suite_test_packages_missing "libvterm (libvterm-dev)")
    list(APPEND suite_test_debian_packages libvterm-dev)
  endif()
else()
  # Without pkg-config libvterm cannot be looked for.
  list(APPEND suite_test_packages_missing "pkg-config and libvterm (pkg-config, libvterm-dev)")
  list(APPEND suite_test_debian_packages pkg-config libvterm-dev)
endif()
list(JOIN suite_test_packages_missing ", " suite_missing_text)
list(JOIN suite_test_debian_packages " " suite_missing_debian)

# suite_optional_part(<option> <what> <result variable>): AUTO builds the part when nothing is
# missing and otherwise says in one line what is; ON requires it; anything else leaves it out.
function(suite_optional_part option what result)
  string(TOUPPER "${${option}}" mode)
  set(build OFF)
  if(mode STREQUAL "AUTO")
    if(suite_test_packages_missing)
      message(STATUS "Not building the ${what}, missing: ${suite_missing_text}")
    else()
      set(build ON)
    endif()
  elseif(${option})
    if(suite_test_packages_missing)
      message(FATAL_ERROR "${option}=${${option}} asks for the ${what}, which need "
                          "${suite_missing_text}. Install them (Debian, Ubuntu: apt-get install "
                          "${suite_missing_debian}) or configure with -D${option}=OFF.")
    endif()
    set(build ON)
  endif()
  set(${result} ${build} PARENT_SCOPE)
endfunction()

# The benchmarks drive queens through the tests' pseudo-terminal harness, so by default they
# come with the tests.
string(TOUPPER "${SUITE_BENCH}" suite_bench_mode)
if(suite_bench_mode STREQUAL "AUTO")
  suite_optional_part(SUITE_TESTS "tests and benchmarks" SUITE_BUILD_TESTS)
else()
  suite_optional_part(SUITE_TESTS "tests" SUITE_BUILD_TESTS)
endif()
if(SUITE_BUILD_TESTS OR NOT suite_bench_mode STREQUAL "AUTO")
  suite_optional_part(SUITE_BENCH "benchmarks" SUITE_BUILD_BENCH)
else()
  set(SUITE_BUILD_BENCH OFF)
endif()
if(SUITE_BUILD_BENCH AND NOT SUITE_BUILD_TESTS)
  message(FATAL_ERROR "SUITE_BENCH=${SUITE_BENCH} asks for the benchmarks, which use the tests' "
                      "pseudo-terminal harness: configure with SUITE_TESTS on as well.")
endif()

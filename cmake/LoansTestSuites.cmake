# Read by CTest when it loads the tests (see loans_add_test): lists the
# suites of one test program and adds one test per suite, run in one process
# with --gtest_filter=<suite>.*. A suite's cases share the program's start-up
# (the Qt application, the fixtures' template databases), which costs more
# than most cases do.
#
# Set before including: LOANS_SUITES_EXE, LOANS_SUITES_PROGRAM,
# LOANS_SUITES_PREFIX, LOANS_SUITES_DRIVER, LOANS_SUITES_LABELS,
# LOANS_SUITES_LIST (the cached list of suites, rewritten when the program is
# newer than it).
# Seconds of each of the longest suites, measured in one run of the whole
# suite (Release build, both databases, `ctest -j 8`: Testing/Temporary/
# CTestCostData.txt); a suite not named costs nothing and follows them.
set(LOANS_SUITE_COSTS
)

if(NOT EXISTS "${LOANS_SUITES_EXE}")
  add_test("${LOANS_SUITES_PREFIX}${LOANS_SUITES_PROGRAM}_NOT_BUILT" "${LOANS_SUITES_EXE}")
  return()
endif()
if(NOT EXISTS "${LOANS_SUITES_LIST}" OR "${LOANS_SUITES_EXE}" IS_NEWER_THAN "${LOANS_SUITES_LIST}")
  set(ENV{QT_QPA_PLATFORM} offscreen)
  execute_process(COMMAND "${LOANS_SUITES_EXE}" --gtest_list_tests
    OUTPUT_VARIABLE listing ERROR_QUIET RESULT_VARIABLE listed TIMEOUT 60)
  if(NOT listed EQUAL 0)
    message(WARNING "${LOANS_SUITES_EXE} --gtest_list_tests failed (${listed})")
    add_test("${LOANS_SUITES_PREFIX}${LOANS_SUITES_PROGRAM}_NOT_LISTED" "${LOANS_SUITES_EXE}" --gtest_list_tests)
    return()
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites "")
  foreach(line IN LISTS lines)
    # A suite's line starts at the margin and ends its name with a dot; a
    # typed or parameterised suite adds "  # TypeParam = ...".
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      list(APPEND suites "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  string(REPLACE ";" "\n" text "${suites}")
  file(WRITE "${LOANS_SUITES_LIST}" "${text}\n")
endif()
# The longest suites and the seconds each took (COSTS below): CTest starts
# the costliest first, and without the seconds of an earlier run in the build
# folder (a clean clone) it knows only these.
foreach(entry IN LISTS LOANS_SUITE_COSTS)
  string(REPLACE " " ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 seconds)
  set("LOANS_TEST_COST_${name}" "${seconds}")
endforeach()
file(STRINGS "${LOANS_SUITES_LIST}" suites)
foreach(suite IN LISTS suites)
  set(test "${LOANS_SUITES_PREFIX}${LOANS_SUITES_PROGRAM}.${suite}")
  add_test("${test}" "${LOANS_SUITES_EXE}" "--gtest_filter=${suite}.*")
  # A suite whose every case skipped (PostgreSQL not configured) is skipped
  # (testsupport/TestMain.cpp); one whose every case failed still fails.
  set_tests_properties("${test}" PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LOANS_TEST_DRIVER=${LOANS_SUITES_DRIVER}"
    SKIP_RETURN_CODE 77
    LABELS "${LOANS_SUITES_LABELS}"
    TIMEOUT 900)
  if(DEFINED "LOANS_TEST_COST_${test}")
    set_tests_properties("${test}" PROPERTIES COST "${LOANS_TEST_COST_${test}}")
  endif()
endforeach()

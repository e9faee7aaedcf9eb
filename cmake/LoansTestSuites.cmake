# Read by CTest when it loads the tests (see loans_add_test): lists the
# suites of one test program and adds one test per suite, run in one process
# with --gtest_filter=<suite>.*. A suite's cases share the program's start-up
# (the Qt application, the fixtures' template databases), which costs more
# than most cases do.
#
# Set before including: LOANS_SUITES_EXE, LOANS_SUITES_PROGRAM,
# LOANS_SUITES_PREFIX, LOANS_SUITES_DRIVER, LOANS_SUITES_LABELS,
# LOANS_SUITES_LIST (the cached list of suites, rewritten when the program is
# newer than it), LOANS_SUITES_SHEET (a regex of the suites that read the
# spreadsheet reference, or empty) and LOANS_SUITES_SHEET_CSV (its CSV).

# The seconds of the suites that took 8 s or more, measured in one run of the
# whole suite on a clean clone (Release build, both databases, ctest -j 8 on
# the shared 8-core machine, load average about 35; CTest keeps each run's in
# Testing/Temporary/CTestCostData.txt). A suite not named costs nothing and
# follows them. Measure again when suites grow: a long suite started last
# keeps the run waiting on it alone.
set(LOANS_SUITE_COSTS
  "pg.engine_tests.Db/HistoryReplayTest 85"
  "pg.engine_tests.Db/InstallmentsTest 63"
  "engine_tests.Db/HistoryReplayTest 61"
  "pg.engine_tests.Db/LateDaysTest 60"
  "pg.engine_tests.Db/ServicingTest 56"
  "engine_tests.Db/InstallmentsTest 44"
  "engine_tests.Db/LateDaysTest 44"
  "engine_tests.Db/ServicingTest 42"
  "shared_tests.Login 39"
  "pg.shared_tests.Login 34"
  "pg.service_tests.Tables/EveryTable 33"
  "pg.service_tests.NewLoanEntry 27"
  "pg.brevanta_tests.BrevantaProcessing 26"
  "pg.server_tests.Db/InitialiseDatabaseTest 24"
  "pg.engine_tests.Db/LoanStepsTest 22"
  "pg.engine_tests.Db/RunTest 20"
  "pg.service_tests.AmortizationSchedule 18"
  "server_tests.Passwords 18"
  "engine_tests.Db/LoanStepsTest 17"
  "service_tests.Tables/EveryTable 17"
  "engine_tests.Db/RunTest 16"
  "brevanta_tests.BrevantaStart 15"
  "pg.drovane_tests.Cases/DrovaneBase 15"
  "pg.engine_tests.Db/PeriodStepsTest 15"
  "pg.server_tests.Passwords 15"
  "pg.brevanta_tests.BrevantaStart 14"
  "pg.collection_reports_tests.CollectionReports 13"
  "pg.server_tests.Db/RecordProceduresTest 13"
  "service_tests.AmortizationSchedule 13"
  "service_tests.NewLoanEntry 13"
  "brevanta_tests.BrevantaProcessing 12"
  "engine_tests.Db/CatchUpTest 12"
  "engine_tests.Db/PeriodStepsTest 12"
  "pg.engine_tests.Db/CatchUpTest 12"
  "pg.service_tests.LoanMaintenance 12"
  "pg.service_tests.Members 12"
  "pg.shared_tests.MinimalProgram 12"
  "server_tests.Db/InitialiseDatabaseTest 12"
  "collection_reports_tests.CollectionReports 11"
  "lumetra_tests.LumetraStart 11"
  "pg.lumetra_tests.LumetraStart 11"
  "pg.brevanta_tests.BrevantaAmortization 10"
  "pg.brevanta_tests.BrevantaRecords 10"
  "pg.service_tests.JournalEntries 10"
  "server_tests.LoansDbTool 10"
  "shared_tests.MinimalProgram 10"
  "drovane_tests.Cases/DrovaneBase 9"
  "pg.server_tests.Db/CodeTableRowsTest 9"
  "pg.service_tests.LoanHistory 9"
  "pg.service_tests.LoanRecords 9"
  "pg.service_tests.OneLoanLetters 9"
  "pg.shared_tests.Db/SearchRules 9"
  "service_tests.LoanMaintenance 9"
  "service_tests.LoanRecords 9"
  "service_tests.OneLoanLetters 9"
  "shared_tests.LoginCatchUp 9"
  "brevanta_tests.BrevantaRecords 8"
  "pg.server_tests.LoansDbTool 8"
  "pg.service_tests.Payments 8"
  "pg.shared_tests.LoginCatchUp 8"
  "reports_tests.HandOffForms 8"
  "shared_tests.Db/SearchRules 8"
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
  if(NOT "${LOANS_SUITES_SHEET}" STREQUAL "" AND suite MATCHES "${LOANS_SUITES_SHEET}")
    set_tests_properties("${test}" PROPERTIES
      FIXTURES_REQUIRED loan_lives_sheet
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LOANS_TEST_DRIVER=${LOANS_SUITES_DRIVER};LOANS_LOAN_LIVES_CSV=${LOANS_SUITES_SHEET_CSV}")
  endif()
endforeach()

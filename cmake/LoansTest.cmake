# loans_add_test(<name> SOURCES <files...> LIBS <targets...>
#                [DRIVERS sqlite postgres] [WIDGETS])
# One GoogleTest executable per folder's tests/; its suites are listed to
# CTest when the tests run, each suite one test, run headless (offscreen Qt)
# in one process.
#
# DRIVERS is how a test runs on PostgreSQL, the one way for every test: the
# suites are listed once on SQLite and, with "postgres", a second time,
# prefixed "pg." and labelled "postgres", run with LOANS_TEST_DRIVER=postgres.
# The fixtures read that driver (testsupport::TestConnection::Driver()) and
# make their fresh databases on it; on PostgreSQL those are on the
# LOANS_TEST_PG server, and the cases skip with a message when it is unset.
#
# WIDGETS: the program has forms; it gets the one offscreen QApplication
# (testsupport/TestApplication.cpp) and the precompiled Qt Widgets headers.
#
# SHEET_SUITES <regex>: the suites whose names match read the spreadsheet
# reference: they require the ctest fixture loan_lives_sheet (its set-up
# converts server/engine/tests/fixtures/loan-lives.fods, on both drivers'
# runs alike) and find the CSV at $LOANS_LOAN_LIVES_CSV.
function(loans_add_test name)
  cmake_parse_arguments(T "WIDGETS" "SHEET_SUITES" "SOURCES;LIBS;DRIVERS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest loans_testmain GTest::gmock)
  if(T_WIDGETS)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/testsupport/TestApplication.cpp)
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
    loans_precompile(${name} WIDGETS TEST)
  elseif(T_DRIVERS)
    loans_precompile(${name} SQL TEST)
  else()
    loans_precompile(${name} CORE TEST)
  endif()
  foreach(driver IN LISTS T_DRIVERS)
    if(NOT driver MATCHES "^(sqlite|postgres)$")
      message(FATAL_ERROR "loans_add_test(${name}): unknown driver \"${driver}\" (sqlite or postgres)")
    endif()
  endforeach()
  if(T_DRIVERS)
    target_link_libraries(${name} PRIVATE loans_testsupport)
  endif()
  if(NOT T_DRIVERS OR "sqlite" IN_LIST T_DRIVERS)
    _loans_test_suites(${name} "" sqlite "" "${T_SHEET_SUITES}")
  endif()
  if("postgres" IN_LIST T_DRIVERS)
    _loans_test_suites(${name} "pg." postgres postgres "${T_SHEET_SUITES}")
  endif()
endfunction()

# The CSV the spreadsheet reference's set-up writes (loans_add_sheet_fixture).
set(LOANS_LOAN_LIVES_CSV "${CMAKE_BINARY_DIR}/tests/sheets/loan-lives.csv")

# The set-up test of the fixture loan_lives_sheet: converts the sheet once
# per test run, with a LibreOffice profile of its own in the build folder.
function(loans_add_sheet_fixture sheet)
  add_test(NAME loan_lives_sheet
    COMMAND ${CMAKE_COMMAND} -DSHEET=${sheet} -DOUT=${CMAKE_BINARY_DIR}/tests/sheets
            -DPROFILE=${CMAKE_BINARY_DIR}/lo-profile -P ${PROJECT_SOURCE_DIR}/cmake/ConvertSheet.cmake)
  set_tests_properties(loan_lives_sheet PROPERTIES FIXTURES_SETUP loan_lives_sheet TIMEOUT 300)
endfunction()

# Registers the suites of test program <name> with CTest, listed when CTest
# loads the tests (cmake/LoansTestSuites.cmake), so that a rebuilt program's
# new suites are found without re-running CMake.
function(_loans_test_suites name prefix driver labels sheetSuites)
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_${driver}_suites.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(LOANS_SUITES_EXE [==[$<TARGET_FILE:${name}>]==])
set(LOANS_SUITES_PROGRAM [==[${name}]==])
set(LOANS_SUITES_PREFIX [==[${prefix}]==])
set(LOANS_SUITES_DRIVER [==[${driver}]==])
set(LOANS_SUITES_LABELS [==[${labels}]==])
set(LOANS_SUITES_LIST [==[${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.txt]==])
set(LOANS_SUITES_SHEET [==[${sheetSuites}]==])
set(LOANS_SUITES_SHEET_CSV [==[${LOANS_LOAN_LIVES_CSV}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/LoansTestSuites.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# The report framework: report form, families and variants, parameter
# dialogs, report runner, name and address fields.
loans_add_test(shared_reports_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_reportform.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_reportvariants.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_reportdialog.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_reportrunner.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_nameaddress.cpp
  LIBS loans_shared loans_testfixture)
target_compile_definitions(shared_reports_test PRIVATE
  REPORTS_TEST_PROJECT="${CMAKE_CURRENT_LIST_DIR}/ReportRunnerTest.rav")

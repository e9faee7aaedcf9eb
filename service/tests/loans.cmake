# The loan record: new loan entry, derived values and LSETUP, loan maintenance,
# borrower record view, loan balances.
loans_add_test(service_loans_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestApplication.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_loan_setupadd.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_loan_derived.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_loan_setup.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_loan_found_at_once.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_form_fit.cpp
  LIBS loans_service
  DRIVERS sqlite postgres)

# The loan record: new loan entry, loan maintenance, borrower record view, loan balances.
target_sources(loans_service PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MenuLoans.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoanRecordForm.cpp ${CMAKE_CURRENT_LIST_DIR}/LoanRecordForm.h
  ${CMAKE_CURRENT_LIST_DIR}/LoanEntries.cpp ${CMAKE_CURRENT_LIST_DIR}/LoanEntries.h
  ${CMAKE_CURRENT_LIST_DIR}/SETUPADD.cpp ${CMAKE_CURRENT_LIST_DIR}/SETUPADD.h
  ${CMAKE_CURRENT_LIST_DIR}/SetupAddChecks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SetupDerived.cpp ${CMAKE_CURRENT_LIST_DIR}/SetupDerived.h
  ${CMAKE_CURRENT_LIST_DIR}/SetupParameters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SETUP.cpp ${CMAKE_CURRENT_LIST_DIR}/SETUP.h
  ${CMAKE_CURRENT_LIST_DIR}/VIEW01LN.cpp ${CMAKE_CURRENT_LIST_DIR}/VIEW01LN.h
  ${CMAKE_CURRENT_LIST_DIR}/BALANCES.cpp ${CMAKE_CURRENT_LIST_DIR}/BALANCES.h)

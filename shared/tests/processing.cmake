# The period runs and the login's catch-up.
loans_add_test(shared_processing_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_processing.cpp
  LIBS loans_shared loans_testfixture)

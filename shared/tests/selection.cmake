# The loan and investor selection dialogs and the two loan pickers.
loans_add_test(shared_selection_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_selection.cpp
  LIBS loans_shared loans_testfixture)

# The loan pickers as the main window's commands show them.
loans_add_test(service_pickers_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestApplication.cpp ${CMAKE_CURRENT_LIST_DIR}/test_picker_step.cpp
  LIBS loans_service
  DRIVERS sqlite postgres)

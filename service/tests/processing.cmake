# The forms and commands of the Processing menu.
loans_add_test(service_processing_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestApplication.cpp ${CMAKE_CURRENT_LIST_DIR}/test_processing_forms.cpp
  LIBS loans_service loans_testfixture
  DRIVERS sqlite postgres)

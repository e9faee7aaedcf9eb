# The base templates, the About box and the login.
loans_add_test(shared_templates_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_templates.cpp ${CMAKE_CURRENT_LIST_DIR}/test_login.cpp
  LIBS loans_shared)

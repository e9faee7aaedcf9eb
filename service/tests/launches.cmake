# The Interfaces commands, Printer Setup, Exit, About, Help Topics, F1 and the help book.
loans_add_test(service_launches_test
  SOURCES TestApplication.cpp test_launches.cpp
  LIBS loans_service)
target_compile_definitions(service_launches_test PRIVATE
  LOANS_HELP_TOPICS="${PROJECT_SOURCE_DIR}/service/help/topics.txt")

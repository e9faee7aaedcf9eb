# The Interfaces commands, Printer Setup, Exit, About, Help Topics, F1 and the help book.
loans_add_test(service_launches_test
  SOURCES TestApplication.cpp test_launches.cpp
  LIBS loans_service
  DRIVERS sqlite postgres)
target_compile_definitions(service_launches_test PRIVATE
  LOANS_HELP_TOPICS="${PROJECT_SOURCE_DIR}/service/help/topics.txt")

# The real program under X: the installed help book, F1 in a real menu, a real start.
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
if(XVFB_RUN AND XDOTOOL)
  add_test(NAME e2e_launches
    COMMAND ${XVFB_RUN} -a bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e_launches.sh ${CMAKE_BINARY_DIR}/bin)
  set_tests_properties(e2e_launches PROPERTIES TIMEOUT 120)
endif()

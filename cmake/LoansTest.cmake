# loans_add_test(<name> SOURCES <files...> LIBS <targets...> [DRIVERS sqlite postgres])
# One GoogleTest executable; its cases are listed to CTest when the tests run,
# headless (offscreen Qt) and each in a fresh LOANS_HOME.
#
# DRIVERS names the databases the cases run on. Without it, or with "sqlite"
# alone, they are listed once as before. With "postgres" they are listed a
# second time, prefixed "pg." and labelled "postgres", run with
# LOANS_TEST_DRIVER=postgres (their fresh databases on the LOANS_TEST_PG
# server; skipped with a message when it is unset), and the program links the
# test support that makes those databases.
function(loans_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;DRIVERS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  foreach(driver IN LISTS T_DRIVERS)
    if(NOT driver MATCHES "^(sqlite|postgres)$")
      message(FATAL_ERROR "loans_add_test(${name}): unknown driver \"${driver}\" (sqlite or postgres)")
    endif()
  endforeach()
  if(NOT T_DRIVERS OR "sqlite" IN_LIST T_DRIVERS)
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
  endif()
  if("postgres" IN_LIST T_DRIVERS)
    target_link_libraries(${name} PRIVATE loans_testsupport)
    gtest_discover_tests(${name}
      TEST_PREFIX "pg."
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      # One variable in each property: discovery splits list values apart.
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                 ENVIRONMENT_MODIFICATION "LOANS_TEST_DRIVER=set:postgres"
                 LABELS postgres TIMEOUT 300)
  endif()
endfunction()

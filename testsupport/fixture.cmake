# The loan-database fixture (LoanFixture.h): a fresh database with the schema,
# the starting rows and the stored procedures, and builders for test rows.
add_library(loans_testfixture STATIC ${CMAKE_CURRENT_LIST_DIR}/LoanFixture.cpp)
target_include_directories(loans_testfixture PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(loans_testfixture PUBLIC loans_testsupport loans_server)

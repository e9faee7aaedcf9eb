# The Tables menu: the twelve reference tables' forms, commands and listings.
loans_add_test(service_tables_test
  SOURCES TestApplication.cpp test_tables_fixture.h test_tables.cpp test_tables_members.cpp test_tables_listing.cpp
  LIBS loans_service
  DRIVERS sqlite postgres)

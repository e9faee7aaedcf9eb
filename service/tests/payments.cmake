# Customer payments: the posting protocol, the payment form, the customer
# receipt and the command from search to daily run.
loans_add_test(service_payments_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestApplication.cpp ${CMAKE_CURRENT_LIST_DIR}/test_payments.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_receipt.cpp
  LIBS loans_service
  DRIVERS sqlite postgres)
target_compile_definitions(service_payments_test PRIVATE
  LOANS_SHIPPED_PROJECT="${PROJECT_SOURCE_DIR}/platform/reportproject/ReportWriter.rav")

# The posting protocol, the customer payment and the customer receipt.
target_sources(loans_service PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PostingForm.cpp ${CMAKE_CURRENT_LIST_DIR}/PostingForm.h
  ${CMAKE_CURRENT_LIST_DIR}/PAYMENT.cpp ${CMAKE_CURRENT_LIST_DIR}/PAYMENT.h
  ${CMAKE_CURRENT_LIST_DIR}/RVRECEIPTS.cpp ${CMAKE_CURRENT_LIST_DIR}/RVRECEIPTS.h
  ${CMAKE_CURRENT_LIST_DIR}/../MenuPayments.cpp)

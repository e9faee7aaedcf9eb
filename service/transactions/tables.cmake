# The reference tables of the Tables menu (included from service/CMakeLists.txt).
target_sources(loans_service PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../MenuTables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReferenceTable.cpp ${CMAKE_CURRENT_LIST_DIR}/ReferenceTable.h
  ${CMAKE_CURRENT_LIST_DIR}/ReferenceDescribe.h
  ${CMAKE_CURRENT_LIST_DIR}/ReferenceTablesCodes.cpp ${CMAKE_CURRENT_LIST_DIR}/ReferenceTablesParties.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReferenceLayout.cpp ${CMAKE_CURRENT_LIST_DIR}/ReferenceLayout.h
  ${CMAKE_CURRENT_LIST_DIR}/ReferenceForm.cpp ${CMAKE_CURRENT_LIST_DIR}/ReferenceForm.h
  ${CMAKE_CURRENT_LIST_DIR}/ReferenceAddForm.cpp ${CMAKE_CURRENT_LIST_DIR}/ReferenceAddForm.h
  ${CMAKE_CURRENT_LIST_DIR}/ReferenceEditForm.cpp ${CMAKE_CURRENT_LIST_DIR}/ReferenceEditForm.h
  ${CMAKE_CURRENT_LIST_DIR}/ReferenceListing.cpp ${CMAKE_CURRENT_LIST_DIR}/ReferenceListing.h
  ${CMAKE_CURRENT_LIST_DIR}/TableForms.h)

# loans_add_program(<Name> SOURCES <files...> LIBS <targets...>
#                   [HELP_BOOK <BOOK.help> HELP_WRITER <target> HELP_TOPICS <file>]
#                   [RESOURCES <files...>])
# One desktop program: the executable build/bin/<name> (its name lower case),
# linked with LIBS. With HELP_BOOK, the tool HELP_WRITER writes the program's
# help book from HELP_TOPICS at build time into build/bin/<BOOK.help>, where
# the program finds it and installs it into its installation folder.
# RESOURCES are files the program finds beside it (copied into build/bin).
# `cmake --install` puts the program, its help book and its resources in
# <prefix>/bin.
function(loans_add_program name)
  cmake_parse_arguments(P "" "HELP_BOOK;HELP_WRITER;HELP_TOPICS" "SOURCES;LIBS;RESOURCES" ${ARGN})
  string(TOLOWER "${name}" program)
  add_executable(${program} ${P_SOURCES})
  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  target_link_libraries(${program} PRIVATE ${P_LIBS})
  install(TARGETS ${program} RUNTIME DESTINATION bin)

  if(P_HELP_BOOK)
    if(NOT P_HELP_WRITER OR NOT P_HELP_TOPICS)
      message(FATAL_ERROR "loans_add_program(${name}): HELP_BOOK needs HELP_WRITER and HELP_TOPICS")
    endif()
    set(book ${CMAKE_BINARY_DIR}/bin/${P_HELP_BOOK})
    add_custom_command(
      OUTPUT ${book}/index.html
      COMMAND ${P_HELP_WRITER} ${P_HELP_TOPICS} ${book}
      DEPENDS ${P_HELP_WRITER} ${P_HELP_TOPICS}
      COMMENT "Writing the help book of ${program}"
      VERBATIM)
    add_custom_target(${program}_help ALL DEPENDS ${book}/index.html)
    add_dependencies(${program} ${program}_help)
    install(DIRECTORY ${book} DESTINATION bin)
  endif()

  foreach(resource IN LISTS P_RESOURCES)
    get_filename_component(file ${resource} NAME)
    configure_file(${resource} ${CMAKE_BINARY_DIR}/bin/${file} COPYONLY)
    install(FILES ${CMAKE_BINARY_DIR}/bin/${file} DESTINATION bin)
  endforeach()
endfunction()

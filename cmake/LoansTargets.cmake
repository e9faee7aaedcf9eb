# What every target of the project shares: precompiled Qt headers and the
# optional unity build.
#
# loans_precompile(<target> <CORE|SQL|WIDGETS> [TEST])
#   Gives the target the precompiled Qt headers of that level (each level
#   includes the one before; the target must link those Qt modules) and, with
#   TEST, GoogleTest. Each of the six headers is compiled once, by a small
#   carrier target (loans_pch_<level>[_test]) that every target of that level
#   reuses: a header costs more to compile than a batch of sources, and the
#   Qt module definitions a target adds do not change what the header holds.
#
# LOANS_UNITY (option, default OFF; the Makefile turns it on for every build
# but DEBUG=1, where an edit should rebuild one file): compile each target's sources, the test programs' too, in
# batches of 8 (CMake's unity build): a source's own code costs far less to
# compile than the Qt and GoogleTest headers it reads. Helpers in unnamed
# namespaces therefore need names of their own within a target, or a batch
# will not compile.

option(LOANS_PCH "Precompile the Qt headers of each target" ON)
option(LOANS_UNITY "Unity builds (batches of 8 sources per target)" OFF)

set(LOANS_PCH_CORE
  <QString> <QStringList> <QVariant> <QDate> <QDateTime> <QList> <QMap> <QHash>
  <QObject> <QDir> <QFile> <QFileInfo>
  <functional> <map> <memory> <optional> <string> <vector>)
set(LOANS_PCH_SQL <QSqlDatabase> <QSqlQuery> <QSqlError> <QSqlRecord>)
set(LOANS_PCH_WIDGETS
  <QWidget> <QApplication> <QDialog> <QMainWindow> <QLabel> <QLineEdit>
  <QPushButton> <QComboBox> <QBoxLayout> <QGridLayout> <QMessageBox>
  <QTableView> <QHeaderView> <QKeyEvent> <QPainter> <QTimer>)
set(LOANS_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)

function(loans_precompile target level)
  cmake_parse_arguments(P "TEST" "" "" ${ARGN})
  if(LOANS_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
  if(NOT LOANS_PCH)
    return()
  endif()
  string(TOLOWER "loans_pch_${level}" carrier)
  if(P_TEST)
    string(APPEND carrier "_test")
  endif()
  if(NOT TARGET ${carrier})
    _loans_pch_carrier(${carrier} ${level} ${P_TEST})
  endif()
  # A later call names a higher level (a test program with forms): it wins.
  set_property(TARGET ${target} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM ${carrier})
  add_dependencies(${target} ${carrier})
endfunction()

function(_loans_pch_carrier carrier level test)
  set(headers ${LOANS_PCH_CORE})
  set(modules Qt6::Core)
  if(level STREQUAL "SQL" OR level STREQUAL "WIDGETS")
    list(APPEND headers ${LOANS_PCH_SQL})
    list(APPEND modules Qt6::Sql)
  endif()
  if(level STREQUAL "WIDGETS")
    list(APPEND headers ${LOANS_PCH_WIDGETS})
    list(APPEND modules Qt6::Widgets)
  endif()
  if(test)
    list(APPEND headers ${LOANS_PCH_TEST})
    list(APPEND modules GTest::gtest GTest::gmock)
  endif()
  set(source ${CMAKE_BINARY_DIR}/pch/${carrier}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// Compiles the precompiled header of ${carrier}.\n")
  endif()
  add_library(${carrier} OBJECT ${source})
  set_target_properties(${carrier} PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
  target_link_libraries(${carrier} PRIVATE ${modules})
  target_precompile_headers(${carrier} PRIVATE ${headers})
endfunction()

# loans_precompile_the_rest()
#   Called once, after every folder: gives each library and program that
#   named no level (the programs of loans_add_program, the help writers, the
#   benchmarks...) the precompiled headers of the highest level it links, Qt
#   Widgets, Sql or Core, with GoogleTest when it links that. A source
#   without them reads the Qt headers itself, which costs several times what
#   its own code does. Only the headers: their sources are not batched, as
#   they were not written to be.
function(loans_precompile_the_rest)
  if(NOT LOANS_PCH)
    return()
  endif()
  _loans_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY)$" OR target MATCHES "^loans_pch_")
      continue()
    endif()
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    if(reused OR own)
      continue()
    endif()
    set(seen "")
    _loans_linked(${target} seen)
    if("Qt6::Widgets" IN_LIST seen)
      set(level widgets)
    elseif("Qt6::Sql" IN_LIST seen)
      set(level sql)
    elseif("Qt6::Core" IN_LIST seen)
      set(level core)
    else()
      continue()
    endif()
    set(carrier loans_pch_${level})
    set(test FALSE)
    if("GTest::gtest" IN_LIST seen)
      string(APPEND carrier "_test")
      set(test TRUE)
    endif()
    if(NOT TARGET ${carrier})
      string(TOUPPER ${level} upper)
      _loans_pch_carrier(${carrier} ${upper} ${test})
    endif()
    set_property(TARGET ${target} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM ${carrier})
    add_dependencies(${target} ${carrier})
  endforeach()
endfunction()

# The targets defined in DIR and the folders below it.
function(_loans_targets_below dir out)
  get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _loans_targets_below(${sub} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Adds to the list SEEN every target TARGET links, directly or through the
# targets it links.
function(_loans_linked target seen)
  set(list ${${seen}})
  get_target_property(direct ${target} LINK_LIBRARIES)
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  foreach(lib IN LISTS direct interface)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
    if(NOT lib OR lib MATCHES "NOTFOUND$" OR lib IN_LIST list OR NOT TARGET ${lib})
      continue()
    endif()
    list(APPEND list ${lib})
    _loans_linked(${lib} list)
  endforeach()
  set(${seen} ${list} PARENT_SCOPE)
endfunction()

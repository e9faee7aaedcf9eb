# What every target of the project shares: precompiled Qt headers and the
# optional unity build.
#
# loans_precompile(<target> <CORE|SQL|WIDGETS> [TEST])
#   Precompiles the Qt headers of that level (each level includes the one
#   before; the target must link those Qt modules) and, with TEST, GoogleTest.
#   One precompiled header per target: the targets' compile definitions differ.
#
# LOANS_UNITY (option, default OFF; the CI build type turns it on through the
# Makefile): compile each library's sources in batches of 8 (CMake's unity
# build). Helpers in unnamed namespaces therefore need names of their own
# within a library, or a batch will not compile.

option(LOANS_PCH "Precompile the Qt headers of each target" ON)
option(LOANS_UNITY "Unity builds of the libraries" OFF)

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
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
  endif()
  if(NOT LOANS_PCH)
    return()
  endif()
  set(headers ${LOANS_PCH_CORE})
  if(level STREQUAL "SQL" OR level STREQUAL "WIDGETS")
    list(APPEND headers ${LOANS_PCH_SQL})
  endif()
  if(level STREQUAL "WIDGETS")
    list(APPEND headers ${LOANS_PCH_WIDGETS})
  endif()
  if(P_TEST)
    list(APPEND headers ${LOANS_PCH_TEST})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

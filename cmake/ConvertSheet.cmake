# cmake -DSHEET=<file.fods> -DOUT=<folder> -DPROFILE=<folder> -P ConvertSheet.cmake
# The set-up of the tests that read the spreadsheet reference: converts it to
# CSV (<OUT>/<name>.csv) with LibreOffice, whose own profile is kept in the
# build folder (PROFILE) so that no user's profile is read or written.
find_program(SOFFICE soffice)
if(NOT SOFFICE)
  message(FATAL_ERROR "soffice not found: the spreadsheet reference needs the Debian package "
                      "libreoffice-calc-nogui (scripts/bootstrap installs it)")
endif()
get_filename_component(name "${SHEET}" NAME_WE)
file(REMOVE "${OUT}/${name}.csv")
file(MAKE_DIRECTORY "${OUT}")
execute_process(
  COMMAND "${SOFFICE}" "-env:UserInstallation=file://${PROFILE}" --headless --convert-to csv --outdir "${OUT}" "${SHEET}"
  RESULT_VARIABLE converted OUTPUT_VARIABLE said ERROR_VARIABLE complained TIMEOUT 300)
if(NOT converted EQUAL 0 OR NOT EXISTS "${OUT}/${name}.csv")
  message(FATAL_ERROR "soffice did not convert ${SHEET} (${converted}): ${said} ${complained}")
endif()
file(READ "${OUT}/${name}.csv" csv)
if(csv MATCHES "Err:|#VALUE|#NAME|#DIV|#REF|#N/A")
  message(FATAL_ERROR "the spreadsheet reference has a cell in error: ${csv}")
endif()

# Run by cmake --install once everything is installed, with VORTA_PROGRAM_DIR and VORTA_APP_ID
# set: the installed desktop entry and metainfo have to pass the desktop's own validators, or the
# installation ends with a non-zero status and what the validator said.
include("${CMAKE_CURRENT_LIST_DIR}/InstallPlaces.cmake")

# Runs tool (of the Debian package given) on file with the arguments before it.
function(vorta_validate tool package file)
  vorta_validator(found ${tool} ${package})
  execute_process(COMMAND "${found}" ${ARGN} "${file}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT status EQUAL 0)
    vorta_stop("Vorta is installed, but ${file} does not pass ${tool}:\n${said}")
  endif()
endfunction()

vorta_place(entry "share/applications/${VORTA_APP_ID}.desktop")
vorta_place(metainfo "share/metainfo/${VORTA_APP_ID}.metainfo.xml")
vorta_validate(desktop-file-validate desktop-file-utils "${entry}")
vorta_validate(appstreamcli appstream "${metainfo}" validate --no-net)

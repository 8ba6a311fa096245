# Writes the desktop entry with the installed executable's path; run by cmake --install with
# VORTA_DESKTOP_TEMPLATE, VORTA_APP_ID, VORTA_PROGRAM_DIR and VORTA_WM_CLASS set.
include("${CMAKE_CURRENT_LIST_DIR}/InstallPlaces.cmake")
set(program "${VORTA_PROGRAM}")

# A string value of the entry: a backslash is written doubled.
string(REPLACE "\\" "\\\\" VORTA_DESKTOP_TRY_EXEC "${program}")
# The command line: a path with characters the launcher reads as its own is quoted, with ", `, $
# and \ escaped inside the quotes (and that backslash doubled again as in any string value); a
# percent sign is written twice.
string(REPLACE "%" "%%" exec "${program}")
if(exec MATCHES "[^A-Za-z0-9_./+,:@=-]")
  string(REPLACE "\\" "\\\\\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\\\"" exec "${exec}")
  string(REPLACE "`" "\\\\`" exec "${exec}")
  string(REPLACE "$" "\\\\$" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
set(VORTA_DESKTOP_EXEC "${exec}")

vorta_place(entry "share/applications/${VORTA_APP_ID}.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${VORTA_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")

# Run by cmake --install before anything is installed, with VORTA_PROGRAM_DIR and VORTA_PLACES (the
# installed files, under the prefix unless absolute) set. Refuses a program path that a desktop
# entry cannot hold, places where something stands that the installation may not replace, and a
# machine without the validators that the installed files have to pass, so that a refused
# installation leaves nothing half made.
include("${CMAKE_CURRENT_LIST_DIR}/InstallPlaces.cmake")

# The entry names the program on a line of its own, in UTF-8.
set(controls "")
foreach(code RANGE 1 31)
  string(ASCII ${code} control)
  list(APPEND controls "${control}")
endforeach()
string(ASCII 127 delete)
foreach(control IN LISTS controls ITEMS "${delete}")
  string(FIND "${VORTA_PROGRAM}" "${control}" at)
  if(NOT at EQUAL -1)
    vorta_stop("Vorta cannot be installed there: the path of its program would hold a line end or "
               "another control character, which a desktop entry cannot hold.")
  endif()
endforeach()
find_program(iconv NAMES iconv NO_CACHE)
if(iconv)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${VORTA_PROGRAM}"
                  COMMAND "${iconv}" -f UTF-8 -t UTF-8
                  RESULT_VARIABLE not_text OUTPUT_QUIET ERROR_QUIET)
  if(NOT not_text EQUAL 0)
    vorta_stop("Vorta cannot be installed there: the path of its program would be no UTF-8 "
               "text, which a desktop entry must be.")
  endif()
endif()

# Every folder on the way to a file is a folder (a link to one will do) or is still to be made,
# and the file's own place holds a regular file or nothing: a FIFO or a device there would be
# written to, or would stop the installation for good.
foreach(place IN LISTS VORTA_PLACES)
  vorta_place(path "${place}")
  if(IS_DIRECTORY "${path}")
    vorta_stop("Vorta cannot be installed: ${path} is a folder, where a file of Vorta goes.")
  elseif(EXISTS "${path}")
    execute_process(COMMAND /bin/sh -c "test -f \"$0\"" "${path}" RESULT_VARIABLE not_file)
    if(NOT not_file EQUAL 0)
      vorta_stop("Vorta cannot be installed: ${path} is no regular file, where a file of Vorta "
                 "goes.")
    endif()
  endif()
  get_filename_component(folder "${path}" DIRECTORY)
  while(NOT folder STREQUAL "/" AND NOT folder STREQUAL "")
    if(IS_SYMLINK "${folder}" AND NOT EXISTS "${folder}")
      vorta_stop("Vorta cannot be installed: ${folder} is a link to nothing, "
                 "and ${path} goes in it.")
    endif()
    if(EXISTS "${folder}" AND NOT IS_DIRECTORY "${folder}")
      vorta_stop("Vorta cannot be installed: ${folder} is no folder, and ${path} goes in it.")
    endif()
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()

vorta_validator(found desktop-file-validate desktop-file-utils)
vorta_validator(found appstreamcli appstream)

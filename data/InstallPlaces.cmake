# Shared by the installation's scripts, run by cmake --install with VORTA_PROGRAM_DIR set: where a
# file of the installation lies, the validators, and how the installation stops.

# The installed program's path, as the desktop entry names it.
if(IS_ABSOLUTE "${VORTA_PROGRAM_DIR}")
  set(VORTA_PROGRAM "${VORTA_PROGRAM_DIR}/Vorta.Exe")
else()
  set(VORTA_PROGRAM "${CMAKE_INSTALL_PREFIX}/${VORTA_PROGRAM_DIR}/Vorta.Exe")
endif()

# Where place (under the prefix unless absolute) lies on this machine, DESTDIR included.
function(vorta_place out place)
  if(IS_ABSOLUTE "${place}")
    set(${out} "$ENV{DESTDIR}${place}" PARENT_SCOPE)
  else()
    set(${out} "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${place}" PARENT_SCOPE)
  endif()
endfunction()

# Ends the installation with a non-zero status, the reason (the arguments, one after the other)
# on lines of its own as written: CMake's own error text would be rewrapped.
function(vorta_stop)
  set(reason "")
  math(EXPR last "${ARGC} - 1")
  foreach(i RANGE ${last})
    string(APPEND reason "${ARGV${i}}")
  endforeach()
  message(NOTICE "${reason}")
  message(FATAL_ERROR "The installation of Vorta stopped.")
endfunction()

# The path of tool, a validator the installed files have to pass (of the Debian package given);
# without it the installation stops.
function(vorta_validator out tool package)
  # A variable already set is not looked for again: the caller's may be set.
  unset(found)
  find_program(found NAMES ${tool} NO_CACHE)
  if(NOT found)
    vorta_stop("Vorta cannot be installed: ${tool} (Debian package ${package}) is missing, and the "
               "installed files have to pass it.")
  endif()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

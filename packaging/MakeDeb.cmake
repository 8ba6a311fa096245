# Builds vorta_<version>_<arch>.deb from a configured and built tree:
#   cmake -DVORTA_BUILD_DIR=build -DVORTA_DEB_OUTPUT=<folder> -P packaging/MakeDeb.cmake
# The package holds the stripped program in /usr/lib/vorta (it keeps its name Vorta.Exe there)
# with its printing module beside it, /usr/bin/vorta that starts it, the desktop entry, metainfo and icons that the install rules of
# data/ put under share/, a man page made from --help, the copyright file and the changelog. Its
# dependencies are what dpkg-shlibdeps finds the program and its module linked against. Needs dpkg-dev, help2man
# and gzip; the files are owned by root in the package without fakeroot.
cmake_minimum_required(VERSION 3.25)

foreach(variable VORTA_BUILD_DIR VORTA_DEB_OUTPUT)
  if(NOT ${variable})
    message(FATAL_ERROR "MakeDeb.cmake: ${variable} is not given")
  endif()
endforeach()
get_filename_component(VORTA_BUILD_DIR "${VORTA_BUILD_DIR}" ABSOLUTE)
get_filename_component(VORTA_DEB_OUTPUT "${VORTA_DEB_OUTPUT}" ABSOLUTE)
if(NOT EXISTS "${VORTA_BUILD_DIR}/VortaPackage.cmake")
  message(FATAL_ERROR "MakeDeb.cmake: ${VORTA_BUILD_DIR} is not a configured tree of Vorta")
endif()
include("${VORTA_BUILD_DIR}/VortaPackage.cmake")
foreach(built IN ITEMS "${VORTA_EXE}" "${VORTA_PRINT_MODULE}")
  if(NOT EXISTS "${built}")
    message(FATAL_ERROR "MakeDeb.cmake: ${built} is not built")
  endif()
endforeach()
set(here "${CMAKE_CURRENT_LIST_DIR}/deb")
file(MAKE_DIRECTORY "${VORTA_DEB_OUTPUT}")

# Runs a command; stops the packaging with its output when it fails. OUTPUT_VARIABLE names the
# variable for its standard output.
function(run)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "OUTPUT_VARIABLE;WORKING_DIRECTORY" "COMMAND")
  if(NOT arg_WORKING_DIRECTORY)
    set(arg_WORKING_DIRECTORY "${VORTA_DEB_OUTPUT}")
  endif()
  execute_process(COMMAND ${arg_COMMAND} WORKING_DIRECTORY "${arg_WORKING_DIRECTORY}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    list(JOIN arg_COMMAND " " shown)
    message(FATAL_ERROR "MakeDeb.cmake: ${shown} failed (${status}):\n${out}${err}")
  endif()
  if(arg_OUTPUT_VARIABLE)
    set(${arg_OUTPUT_VARIABLE} "${out}" PARENT_SCOPE)
  endif()
endfunction()

# The changelog's newest entry is the package's version.
file(STRINGS "${here}/changelog" newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^vorta \\(${VORTA_VERSION}\\) ")
  message(FATAL_ERROR "MakeDeb.cmake: packaging/deb/changelog starts with '${newest}', not with "
                      "an entry for version ${VORTA_VERSION}; add one")
endif()

run(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch)
string(STRIP "${arch}" arch)
set(work "${VORTA_DEB_OUTPUT}/vorta-deb")
set(root "${work}/root")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${root}")

# The desktop files, as the install rules lay them out under the prefix /usr; only share/ is
# kept, the program comes from the build itself. Installing the rules' one component names a
# manifest of its own, so the tree's install_manifest.txt of a per-user install stays as it is.
run(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${root}
            ${CMAKE_COMMAND} --install "${VORTA_BUILD_DIR}" --prefix /usr --component Unspecified)
file(GLOB installed LIST_DIRECTORIES true "${root}/*" "${root}/usr/*")
foreach(path IN LISTS installed)
  if(NOT path STREQUAL "${root}/usr" AND NOT path STREQUAL "${root}/usr/share")
    file(REMOVE_RECURSE "${path}")
  endif()
endforeach()
# The menu entry names the program where the package puts it.
set(VORTA_DESKTOP_TEMPLATE "${VORTA_SOURCE_DIR}/data/${VORTA_APP_ID}.desktop.in")
set(VORTA_PROGRAM_DIR /usr/lib/vorta)
set(CMAKE_INSTALL_PREFIX /usr)
set(ENV{DESTDIR} "${root}")
include("${VORTA_SOURCE_DIR}/data/InstallDesktopEntry.cmake")
unset(ENV{DESTDIR})

# The program and its printing module, stripped as Debian strips its programs and libraries,
# and the command that starts it.
get_filename_component(module_name "${VORTA_PRINT_MODULE}" NAME)
set(program "${root}/usr/lib/vorta/Vorta.Exe")
set(module "${root}/usr/lib/vorta/${module_name}")
file(MAKE_DIRECTORY "${root}/usr/lib/vorta" "${root}/usr/bin")
file(COPY_FILE "${VORTA_EXE}" "${program}")
file(COPY_FILE "${VORTA_PRINT_MODULE}" "${module}")
run(COMMAND "${VORTA_STRIP}" --strip-unneeded --remove-section=.comment --remove-section=.note
            "${program}" "${module}")
file(COPY_FILE "${here}/vorta" "${root}/usr/bin/vorta")

# The man page, from the program's own --help; read as the UTF-8 the program writes.
file(MAKE_DIRECTORY "${root}/usr/share/man/man1")
run(COMMAND help2man --no-info --locale=C.UTF-8 --version-string "vorta ${VORTA_VERSION}"
            --name "disegna superfici Z = f(X, Y) a fil di ferro"
            --include "${here}/man-sections.h2m" --output "${work}/vorta.1"
            "${program}")
# Compressed without a name or time stamp inside, so that the same page gives the same bytes.
function(gzip_to source target)
  execute_process(COMMAND gzip -9nc "${source}" OUTPUT_FILE "${target}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "MakeDeb.cmake: gzip of ${source} failed")
  endif()
endfunction()
gzip_to("${work}/vorta.1" "${root}/usr/share/man/man1/vorta.1.gz")

file(MAKE_DIRECTORY "${root}/usr/share/doc/vorta")
file(COPY_FILE "${here}/copyright" "${root}/usr/share/doc/vorta/copyright")
gzip_to("${here}/changelog" "${root}/usr/share/doc/vorta/changelog.gz")

# Folders and plain files as Debian has them, the module too; the two programs executable.
file(CHMOD_RECURSE "${root}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
     DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                           WORLD_READ WORLD_EXECUTE)
file(CHMOD "${program}" "${root}/usr/bin/vorta"
     PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                 WORLD_EXECUTE)

# The dependencies: dpkg-shlibdeps reads the libraries' shlibs and symbols files. It wants to
# stand in a source tree, which an empty debian/control makes.
file(WRITE "${work}/debian/control" "")
run(COMMAND dpkg-shlibdeps -O -e "${program}" -e "${module}" WORKING_DIRECTORY "${work}"
    OUTPUT_VARIABLE substvars)
if(NOT substvars MATCHES "shlibs:Depends=([^\n]+)")
  message(FATAL_ERROR "MakeDeb.cmake: dpkg-shlibdeps found no dependencies:\n${substvars}")
endif()
set(VORTA_DEPENDS "${CMAKE_MATCH_1}")

# The control file's sums and size: every file's MD5, and the size in KiB as dpkg counts it
# (each file rounded up, one for each folder).
file(GLOB_RECURSE files RELATIVE "${root}" LIST_DIRECTORIES true "${root}/*")
list(SORT files)
set(md5sums "")
set(size 0)
foreach(file IN LISTS files)
  if(IS_DIRECTORY "${root}/${file}")
    math(EXPR size "${size} + 1")
  else()
    file(MD5 "${root}/${file}" sum)
    string(APPEND md5sums "${sum}  ${file}\n")
    file(SIZE "${root}/${file}" bytes)
    math(EXPR size "${size} + (${bytes} + 1023) / 1024")
  endif()
endforeach()
set(VORTA_INSTALLED_SIZE ${size})
set(VORTA_ARCH ${arch})
file(MAKE_DIRECTORY "${root}/DEBIAN")
configure_file("${here}/control.in" "${root}/DEBIAN/control" @ONLY)
file(WRITE "${root}/DEBIAN/md5sums" "${md5sums}")
file(CHMOD "${root}/DEBIAN" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                        GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(CHMOD "${root}/DEBIAN/control" "${root}/DEBIAN/md5sums"
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

set(deb "${VORTA_DEB_OUTPUT}/vorta_${VORTA_VERSION}_${arch}.deb")
run(COMMAND dpkg-deb --root-owner-group -Zxz --build "${root}" "${deb}")
file(REMOVE_RECURSE "${work}")
message(STATUS "Built ${deb}")

# Runs the icon generator into WORK and compares each file with the committed one under COMMITTED.
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${GENERATOR}" "${WORK}" "${ICON}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the icon generator failed: ${result}")
endif()
foreach(file scalable/apps/${ICON}.svg 48x48/apps/${ICON}.png 256x256/apps/${ICON}.png)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/${file}" "${COMMITTED}/${file}"
                  RESULT_VARIABLE different)
  if(NOT different EQUAL 0)
    message(FATAL_ERROR "${file} differs from what the generator draws; run it again:\n"
                        "  ${GENERATOR} data/icons/hicolor ${ICON}")
  endif()
endforeach()

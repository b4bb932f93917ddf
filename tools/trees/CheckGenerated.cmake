# Runs the sample-tree generator into a folder of its own and compares what it writes with the trees
# checked in under Data/TREES: they must be the same, byte for byte, and no other file may be there.
#   cmake -DMAKE_TREES=<make_trees> -DSOURCE=<repository> -DOUT=<scratch folder> -P CheckGenerated.cmake
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${MAKE_TREES}" "${OUT}" RESULT_VARIABLE iResult OUTPUT_QUIET)
if(NOT iResult EQUAL 0)
  message(FATAL_ERROR "make_trees failed (${iResult})")
endif()
file(GLOB sWritten RELATIVE "${OUT}/TREES" "${OUT}/TREES/*")
file(GLOB sCheckedIn RELATIVE "${SOURCE}/Data/TREES" "${SOURCE}/Data/TREES/*")
if(NOT sWritten STREQUAL sCheckedIn)
  message(FATAL_ERROR "Data/TREES holds ${sCheckedIn}, tools/make_trees writes ${sWritten}: run tools/make_trees")
endif()
foreach(sName ${sWritten})
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/TREES/${sName}" "${SOURCE}/Data/TREES/${sName}"
                  RESULT_VARIABLE iDiffers)
  if(NOT iDiffers EQUAL 0)
    message(FATAL_ERROR "Data/TREES/${sName} is not what tools/make_trees writes: run tools/make_trees")
  endif()
endforeach()

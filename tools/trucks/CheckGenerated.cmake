# Runs the truck-template generator into a folder of its own and compares what it writes with the level
# checked in under Data/: they must be the same, byte for byte.
#   cmake -DPYTHON=python3 -DSOURCE=<repository> -DOUT=<scratch folder> -P CheckGenerated.cmake
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${PYTHON}" "${SOURCE}/tools/make_trucks" --out "${OUT}"
                RESULT_VARIABLE iResult OUTPUT_QUIET)
if(NOT iResult EQUAL 0)
  message(FATAL_ERROR "tools/make_trucks failed (${iResult})")
endif()
set(sPath "LEVELS/TRUCKS/TRUCKS.CLM")
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/${sPath}" "${SOURCE}/Data/${sPath}"
                RESULT_VARIABLE iDiffers)
if(NOT iDiffers EQUAL 0)
  message(FATAL_ERROR "Data/${sPath} is not what tools/make_trucks writes: run tools/make_trucks")
endif()

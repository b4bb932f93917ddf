# Runs the sample-track generator into a folder of its own and compares what it writes with the levels
# checked in under Data/ (the race levels, the garage level and its script, the showroom level): they must be the same, byte for
# byte.
#   cmake -DPYTHON=python3 -DSOURCE=<repository> -DOUT=<scratch folder> -P CheckGenerated.cmake
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${PYTHON}" "${SOURCE}/tools/make_tracks" --data "${SOURCE}/Data" --out "${OUT}"
                RESULT_VARIABLE iResult OUTPUT_QUIET)
if(NOT iResult EQUAL 0)
  message(FATAL_ERROR "tools/make_tracks failed (${iResult})")
endif()
foreach(sPath LEVELS/CIRCUIT_A/CIRCUIT_A.CLM LEVELS/SPRINT_A/SPRINT_A.CLM
        LEVELS/CIRCUIT_CAR_SPRINT_06/CIRCUIT_CAR_SPRINT_06.CLM LEVELS/GARAGE/GARAGE.CLM
        LEVELS/GARAGE/GARAGE.LUA LEVELS/SHOWROOM/SHOWROOM.CLM)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/${sPath}" "${SOURCE}/Data/${sPath}"
                  RESULT_VARIABLE iDiffers)
  if(NOT iDiffers EQUAL 0)
    message(FATAL_ERROR "Data/${sPath} is not what tools/make_tracks writes: run tools/make_tracks")
  endif()
endforeach()

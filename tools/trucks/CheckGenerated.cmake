# Runs a generator of truck levels (tools/make_trucks, the truck templates, unless TOOL and LEVEL say
# another: tools/make_menu writes the menu level's garage, tools/make_tuning the editor's fitting level)
# into a folder of its own and compares what it writes with the level checked in under Data/: they must be
# the same, byte for byte.
#   cmake -DPYTHON=python3 -DSOURCE=<repository> -DOUT=<scratch folder> [-DTOOL=make_menu
#         -DLEVEL=LEVELS/MAIN/MAIN.CLM] -P CheckGenerated.cmake
if(NOT TOOL)
  set(TOOL make_trucks)
  set(LEVEL "LEVELS/TRUCKS/TRUCKS.CLM")
endif()
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${PYTHON}" "${SOURCE}/tools/${TOOL}" --out "${OUT}"
                RESULT_VARIABLE iResult OUTPUT_QUIET)
if(NOT iResult EQUAL 0)
  message(FATAL_ERROR "tools/${TOOL} failed (${iResult})")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/${LEVEL}" "${SOURCE}/Data/${LEVEL}"
                RESULT_VARIABLE iDiffers)
if(NOT iDiffers EQUAL 0)
  message(FATAL_ERROR "Data/${LEVEL} is not what tools/${TOOL} writes: run tools/${TOOL}")
endif()

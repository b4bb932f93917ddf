# Fails when a source includes a layer, an engine room or a family that it may not include. The build runs
# it first (target include_rules): cmake -DGW_ROOT=<repository> -P tools/CheckIncludes.cmake
cmake_minimum_required(VERSION 3.25)

# The layers, lowest first; each may include itself and the layers it lists:
set(gw_may_include_Platform "")
set(gw_may_include_Corvane Platform)
set(gw_may_include_QelUtils Corvane Platform)
set(gw_may_include_Common/Racing QelUtils Corvane Platform)
set(gw_may_include_Common/SpeedTree Corvane Platform)
set(gw_may_include_Sources Common/Racing Common/SpeedTree QelUtils Corvane Platform)
#
# Inside a layer with rooms, a room may include itself and the rooms its row lists; a source outside every
# listed room is a fault too, so that a new folder comes with its row.
#
# The engine's rooms (Corvane/README.md). Files directly in Corvane/ belong to Core.
set(gw_rooms_Corvane Math Core Audio Input Graphics Physics GameServices Game Qel)
set(gw_may_include_Corvane/Math "")
set(gw_may_include_Corvane/Core Math)
set(gw_may_include_Corvane/Audio Core Math)
set(gw_may_include_Corvane/Input Core Math)
set(gw_may_include_Corvane/Graphics Core Math)
foreach(gw_room Physics GameServices Game Qel)
  set(gw_may_include_Corvane/${gw_room} ${gw_rooms_Corvane})
endforeach()
#
# The racing framework's families (Common/Racing/README.md).
set(gw_rooms_Common/Racing
    Helpers SettingMgr Network Vehicle Wheel Controller Ai Path Race Camera Garage Hud Effects Sound)
set(gw_may_include_Common/Racing/Helpers SettingMgr)
set(gw_may_include_Common/Racing/SettingMgr "")
set(gw_may_include_Common/Racing/Network "")
set(gw_may_include_Common/Racing/Vehicle Helpers SettingMgr Network Wheel Race Sound)
set(gw_may_include_Common/Racing/Wheel Helpers SettingMgr Vehicle Race)
set(gw_may_include_Common/Racing/Controller Vehicle Race)
set(gw_may_include_Common/Racing/Ai Helpers SettingMgr Vehicle Controller Path)
set(gw_may_include_Common/Racing/Path Helpers SettingMgr Race)
set(gw_may_include_Common/Racing/Race
    Helpers SettingMgr Network Vehicle Controller Ai Path Camera Hud Effects)
set(gw_may_include_Common/Racing/Camera Helpers SettingMgr Vehicle Path Race)
set(gw_may_include_Common/Racing/Garage Helpers)
set(gw_may_include_Common/Racing/Hud Network Vehicle Race)
set(gw_may_include_Common/Racing/Effects Helpers SettingMgr Vehicle Wheel Path Race)
set(gw_may_include_Common/Racing/Sound Helpers SettingMgr Vehicle Camera Race)
#
# The game's families (Sources/README.md). main.cpp, directly in Sources/, belongs to Main.
set(gw_rooms_Sources Main Engine Save Championship Online FrontEnd Race Ai Camera Effects Truck TruckBody
    Tuning Garage Showroom)
set(gw_may_include_Sources/Main Engine)
set(gw_may_include_Sources/Engine
    Save Championship Online FrontEnd Race Ai Camera Effects Truck TruckBody Garage Showroom)
set(gw_may_include_Sources/Save Engine Championship FrontEnd Race)
set(gw_may_include_Sources/Championship Save Engine Race FrontEnd Garage Tuning)
set(gw_may_include_Sources/Online "")
set(gw_may_include_Sources/FrontEnd Engine Championship Online Race Garage Tuning)
set(gw_may_include_Sources/Race
    Engine Save Championship Online FrontEnd Truck TruckBody Tuning Showroom)
set(gw_may_include_Sources/Ai "")
set(gw_may_include_Sources/Camera Truck)
set(gw_may_include_Sources/Effects "")
set(gw_may_include_Sources/Truck Engine Race Effects TruckBody Tuning)
set(gw_may_include_Sources/TruckBody Engine Truck Tuning)
set(gw_may_include_Sources/Tuning Race Truck)
set(gw_may_include_Sources/Garage FrontEnd Race Truck TruckBody Tuning)
set(gw_may_include_Sources/Showroom Race Effects)

# "Common/Racing/SettingMgr/RcSettingItem.h" is in layer Common/Racing, room SettingMgr;
# "Corvane/Core/StringId.h" is in layer Corvane, room Core; "Sources/Race/GwRace.h" is in layer Sources,
# room Race. A file directly in Common/Racing/ or Sources/ (but main.cpp) is in no room.
function(gw_place path layer_var room_var)
  string(REPLACE "/" ";" parts "${path}")
  list(GET parts 0 layer)
  list(LENGTH parts count)
  set(room "")
  if(layer STREQUAL "Common" AND count GREATER 2)
    list(GET parts 1 sub)
    set(layer "Common/${sub}")
    if(layer STREQUAL "Common/Racing" AND count GREATER 3)
      list(GET parts 2 room)
    endif()
  elseif(layer STREQUAL "Corvane")
    set(room Core)
    if(count GREATER 2)
      list(GET parts 1 room)
    endif()
  elseif(layer STREQUAL "Sources")
    if(count GREATER 2)
      list(GET parts 1 room)
    elseif(path STREQUAL "Sources/main.cpp")
      set(room Main)
    endif()
  endif()
  set(${layer_var} "${layer}" PARENT_SCOPE)
  set(${room_var} "${room}" PARENT_SCOPE)
endfunction()

set(gw_layers Platform Corvane QelUtils Common/Racing Common/SpeedTree Sources)
set(gw_globs "")
foreach(gw_layer ${gw_layers})
  list(APPEND gw_globs "${GW_ROOT}/${gw_layer}/*.h" "${GW_ROOT}/${gw_layer}/*.cpp")
endforeach()
file(GLOB_RECURSE gw_files RELATIVE "${GW_ROOT}" ${gw_globs})

set(gw_faults "")
foreach(gw_file ${gw_files})
  gw_place("${gw_file}" from_layer from_room)
  if(DEFINED gw_rooms_${from_layer} AND NOT from_room IN_LIST gw_rooms_${from_layer})
    list(APPEND gw_faults "${gw_file}: is in no room of ${from_layer} that the rules list")
    continue()
  endif()
  file(STRINGS "${GW_ROOT}/${gw_file}" gw_includes REGEX "^#include \"[^\"]+/")
  foreach(gw_include ${gw_includes})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" gw_target "${gw_include}")
    gw_place("${gw_target}" to_layer to_room)
    if(NOT to_layer IN_LIST gw_layers)
      continue()
    endif()
    if(from_layer STREQUAL to_layer)
      if(from_room STREQUAL to_room OR to_room IN_LIST gw_may_include_${from_layer}/${from_room})
        continue()
      endif()
    elseif(to_layer IN_LIST gw_may_include_${from_layer})
      continue()
    endif()
    list(APPEND gw_faults "${gw_file}: includes \"${gw_target}\"")
  endforeach()
endforeach()

if(gw_faults)
  list(JOIN gw_faults "\n  " gw_text)
  message(FATAL_ERROR
    "Includes against the layer rules (tools/CheckIncludes.cmake and the rooms' READMEs):\n  ${gw_text}")
endif()

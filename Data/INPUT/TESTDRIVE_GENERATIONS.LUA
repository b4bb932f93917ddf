-- The test-drive car changing generation and back (tools/run --level
-- DATA:/LEVELS/CIRCUIT_CAR_SPRINT_06/CIRCUIT_CAR_SPRINT_06.CLM --input DATA:/INPUT/TESTDRIVE_GENERATIONS.LUA).
-- Validate (38) ends the intro at 1 s and the throttle (100) is held from then on. At 6 s the car changes
-- (81): its own model comes apart in 1 s, then the older generation's comes together in 0.8 s, and the car
-- drives with the older car's settings; at 13 s a boost (13) is refused, as the older car has none. At 14 s
-- the car changes back. The state is dumped into the profile folder on the way.
local aEvents = {}
local function Dump(fTime, sName)
  aEvents[#aEvents + 1] = { time = fTime, dump = sName }
end
local function Press(fTime, iEvent)
  aEvents[#aEvents + 1] = { time = fTime, player = 0, event = iEvent, state = "pressed" }
  aEvents[#aEvents + 1] = { time = fTime + 0.1, player = 0, event = iEvent, state = "released" }
end
local iBoost, iChange, iValidate, iThrottle = 13, 81, 38, 100

Press(1.0, iValidate)
aEvents[#aEvents + 1] = { time = 1.0, player = 0, event = iThrottle, state = "pressed" }
Dump(5.5, "new")
Press(6.0, iChange)
Dump(6.5, "coming_apart")
Dump(7.5, "coming_together")
Dump(8.5, "old")
Press(13.0, iBoost)
Dump(13.5, "old_boost")
Press(14.0, iChange)
Dump(14.5, "going_back")
Dump(16.5, "new_again")

Events = aEvents

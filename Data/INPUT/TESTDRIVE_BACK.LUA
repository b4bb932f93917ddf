-- The test drive left in the middle of a close-up (tools/run --level
-- DATA:/LEVELS/CIRCUIT_CAR_SPRINT_06/CIRCUIT_CAR_SPRINT_06.CLM --input DATA:/INPUT/TESTDRIVE_BACK.LUA).
-- Validate (38) ends the intro at 1 s and the throttle (event 100) is held from then on; racing from 4 s,
-- the close-up (165) freezes the game at 8 s. At 9 s the pause event (39) opens the in-game menu; Down (23)
-- and Validate take its way back, which, the drive not started from the showroom, loads the test drive
-- again. Its intro ends with Validate at 12 s and its car drives; the state is dumped into the profile
-- folder on the way.
local aEvents = {}
local function Dump(fTime, sName)
  aEvents[#aEvents + 1] = { time = fTime, dump = sName }
end
local function Press(fTime, iEvent)
  aEvents[#aEvents + 1] = { time = fTime, player = 0, event = iEvent, state = "pressed" }
  aEvents[#aEvents + 1] = { time = fTime + 0.1, player = 0, event = iEvent, state = "released" }
end
local iValidate, iThrottle, iCloseUp, iPause, iDown = 38, 100, 165, 39, 23

Press(1.0, iValidate)
aEvents[#aEvents + 1] = { time = 1.0, player = 0, event = iThrottle, state = "pressed" }
Press(8.0, iCloseUp)
Dump(8.5, "closeup")
Press(9.0, iPause)
Dump(9.3, "menu")
Press(9.5, iDown)
Press(10.0, iValidate)
Dump(11.0, "again")
Press(12.0, iValidate)
Dump(17.0, "driving")

Events = aEvents

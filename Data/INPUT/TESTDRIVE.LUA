-- The showroom's test drive, on its own level (tools/run --level
-- DATA:/LEVELS/CIRCUIT_CAR_SPRINT_06/CIRCUIT_CAR_SPRINT_06.CLM --input DATA:/INPUT/TESTDRIVE.LUA). Validate
-- (38) ends the intro at 1 s and the throttle (event 100) is held from then on; the countdown lasts 3 s, and
-- the boost's gauge fills in the 8 s after the start. At 13 s the boost (13) fires; at 14 s a second boost
-- is refused while it runs. At 15.5 s morning (90) changes nothing, it is 6:00 already; at 16 s the music
-- is muted (173) and at 16.6 s played again. At 18 s evening (92) runs the clock from 6:00 to 18:00 in
-- 1.5 s. At 21 s the computer takes the wheel (175) and the cameras cycle; at 32 s the player takes it
-- back. At 34 s the close-up (165) freezes the game; three turns of the wheel (170) move the eye out by
-- 0.6 m, and after 2 s without input it circles at 2 m again; at 40 s the close-up ends. The state is
-- dumped into the profile folder on the way.
local aEvents = {}
local function Dump(fTime, sName)
  aEvents[#aEvents + 1] = { time = fTime, dump = sName }
end
local function Press(fTime, iEvent)
  aEvents[#aEvents + 1] = { time = fTime, player = 0, event = iEvent, state = "pressed" }
  aEvents[#aEvents + 1] = { time = fTime + 0.1, player = 0, event = iEvent, state = "released" }
end
local iBoost, iMorning, iEvening, iValidate, iThrottle, iDriver, iCloseUp = 13, 90, 92, 38, 100, 175, 165
local iMusic, iZoomOut = 173, 170

Dump(0.5, "intro")
Press(1.0, iValidate)
aEvents[#aEvents + 1] = { time = 1.0, player = 0, event = iThrottle, state = "pressed" }
Dump(12.9, "ready")
Press(13.0, iBoost)
Dump(13.5, "boost")
Press(14.0, iBoost)
Dump(14.5, "refused")
Press(15.5, iMorning)
Dump(15.8, "morning")
Press(16.0, iMusic)
Dump(16.3, "muted")
Press(16.6, iMusic)
Dump(17.0, "cooldown")
Press(18.0, iEvening)
Dump(18.5, "evening_running")
Dump(20.0, "evening")
Press(21.0, iDriver)
Dump(22.0, "computer")
Dump(27.0, "cycled")
Press(32.0, iDriver)
Dump(33.0, "player")
Press(34.0, iCloseUp)
Dump(35.0, "closeup")
Press(35.2, iZoomOut)
Press(35.4, iZoomOut)
Press(35.6, iZoomOut)
Dump(35.9, "closeup_zoom")
Dump(38.0, "closeup_circling")
Press(40.0, iCloseUp)
Dump(41.0, "closeup_off")
Dump(43.0, "end")

Events = aEvents

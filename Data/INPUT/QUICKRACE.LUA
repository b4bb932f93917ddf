-- The whole road of a quick race, which tools/run plays without arguments. After the intro movie (3 s) the
-- title waits for Start (event 20); on a new profile the first Start makes the profile and the second opens
-- the main menu. Down (23) and Validate (38) take "Quick race"; on the circuit screen Right (25) and
-- Validate choose the sprint, Validate its track; on the truck screen Right shows truck model 3 and Validate
-- keeps it, Validate keeps its own livery and the player is ready; on the race-mode screen, race mode 0,
-- Secondary (40) opens its options: Left (24) twice gives 1 lap, Down and Left six times 3 opponents,
-- Validate closes them and Validate launches the race. The race level loads; Validate ends the race's intro
-- and the throttle (event 100) is held; Validate once a second takes the player through the results and
-- back to the circuit screen, where Cancel (39) returns to the main menu; Down five times reaches Quit,
-- Validate asks whether to leave and the box's first answer ends the run. The screens are dumped into the
-- profile folder on the way.
local aEvents = {}
local function Dump(fTime, sName)
  aEvents[#aEvents + 1] = { time = fTime, dump = sName }
end
local function Press(fTime, iEvent)
  aEvents[#aEvents + 1] = { time = fTime, player = 0, event = iEvent, state = "pressed" }
  aEvents[#aEvents + 1] = { time = fTime + 0.1, player = 0, event = iEvent, state = "released" }
end
local iStart, iDown, iLeft, iRight, iValidate, iCancel, iSecondary = 20, 23, 24, 25, 38, 39, 40

Dump(3.5, "title")
Press(4.0, iStart)
Press(5.0, iStart)
Dump(5.5, "mainmenu")
Press(6.0, iDown)
Press(6.4, iValidate)
Dump(7.0, "circuit")
Press(7.2, iRight)
Press(7.6, iValidate)
Dump(8.2, "track")
Press(8.4, iValidate)
Dump(9.0, "truck")
Press(9.2, iRight)
Press(9.6, iValidate)
Dump(10.2, "paint")
Press(10.4, iValidate)
Press(11.0, iSecondary)
Press(11.4, iLeft)
Press(11.8, iLeft)
Press(12.2, iDown)
for i = 0, 5 do
  Press(12.6 + 0.4 * i, iLeft)
end
Dump(15.2, "mode")
Press(15.4, iValidate)
Press(15.8, iValidate)
-- The race: its intro waits for Validate, then the throttle is held to the finish; Validate once a second
-- from 41 s on goes through the results, which send the player back to the circuit screen at 46 s.
Dump(16.5, "intro")
Press(17.0, iValidate)
aEvents[#aEvents + 1] = { time = 17.0, player = 0, event = 100, state = "pressed" }
for t = 41, 45 do
  Press(t, iValidate)
end
Dump(44.5, "results")
Dump(46.5, "aftercircuit")
Press(47.0, iCancel)
Dump(47.5, "aftermainmenu")
for i = 0, 4 do
  Press(48.0 + 0.2 * i, iDown)
end
Press(49.2, iValidate)
aEvents[#aEvents + 1] = { time = 49.7, box = "first" }
Events = aEvents

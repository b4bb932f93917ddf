-- The championship resumed from the profile that CHAMPIONSHIP_MENUS.LUA left: Start twice, Validate
-- (event 38) on the main menu's championship, Down (23) and Validate on championship 1, whose race
-- selection highlights race 2; Validate opens the garage and Validate races it, Validate ending its intro
-- with the throttle (event 100) held and, once a second, going through its results. Back in the race
-- selection its credits' box is answered; Back (Down twice, Validate) and Back (Down three times, Validate)
-- return to the main menu, where Down five times, Validate and the box's first answer end the run. Dumps:
-- resumed, raced.
local aEvents = {}
local function Dump(fTime, sName)
  aEvents[#aEvents + 1] = { time = fTime, dump = sName }
end
local function Press(fTime, iEvent)
  aEvents[#aEvents + 1] = { time = fTime, player = 0, event = iEvent, state = "pressed" }
  aEvents[#aEvents + 1] = { time = fTime + 0.1, player = 0, event = iEvent, state = "released" }
end
local function Downs(fTime, iCount)
  for i = 0, iCount - 1 do
    Press(fTime + 0.3 * i, 23)
  end
end
local iStart, iValidate, iThrottle = 20, 38, 100

Press(4.0, iStart)
Press(5.0, iStart)
Press(6.0, iValidate)
Downs(6.5, 1)
Press(7.0, iValidate)
Dump(7.3, "resumed")
Press(7.5, iValidate)
Press(8.0, iValidate)
Press(9.2, iValidate)
aEvents[#aEvents + 1] = { time = 9.2, player = 0, event = iThrottle, state = "pressed" }
for t = 39, 44 do
  Press(t, iValidate)
end
aEvents[#aEvents + 1] = { time = 46.5, box = "first" }
Dump(47.0, "raced")
Downs(47.5, 2)
Press(48.5, iValidate)
Downs(49.0, 3)
Press(50.0, iValidate)
Downs(50.5, 5)
Press(52.0, iValidate)
aEvents[#aEvents + 1] = { time = 52.5, box = "first" }
Events = aEvents

-- From the title into the championship screens and back: Start twice on a new profile opens the main menu,
-- Validate (event 38) on its first entry enters the championship, which opens the first truck choice of a
-- new player; Down three times and Validate reach its Back, which leaves for the main menu; Down five times
-- and Validate ask whether to quit, and the first answer ends the run. The screens are dumped into the
-- profile folder on the way: firsttruck.txt and back.txt.
local aEvents = {}
local function Dump(fTime, sName)
  aEvents[#aEvents + 1] = { time = fTime, dump = sName }
end
local function Press(fTime, iEvent)
  aEvents[#aEvents + 1] = { time = fTime, player = 0, event = iEvent, state = "pressed" }
  aEvents[#aEvents + 1] = { time = fTime + 0.1, player = 0, event = iEvent, state = "released" }
end

Press(4.0, 20)
Press(5.0, 20)
Press(6.0, 38)
Dump(6.5, "firsttruck")
for i = 0, 2 do
  Press(7.0 + 0.2 * i, 23)
end
Press(7.8, 38)
Dump(8.3, "back")
for i = 0, 4 do
  Press(8.6 + 0.2 * i, 23)
end
Press(9.8, 38)
aEvents[#aEvents + 1] = { time = 10.3, box = "first" }
Events = aEvents

-- A championship played from the title on a new profile, with autosaves on the way. Start twice opens the
-- main menu and Validate (event 38) its first entry, the championship: a new player chooses a first truck
-- (Validate keeps the first), and the training race starts. Validate ends each race's intro and the
-- throttle (event 100) is held from then on; Validate once a second goes through the results. Back in the
-- menus the unlock of the next championship is announced (its box answered), Down (23) and Validate open
-- championship 1 on its race selection, Validate races the highlighted race 0 from the garage. Back again,
-- its credits' box pays, the next race (1) is highlighted and Validate opens the garage: Down and Validate
-- open the upgrades, Validate buys and fits the first engine, Down and Validate open the paint presets,
-- Down twice and Validate choose preset 2 and return to the upgrades, Down twice and Validate go back to the
-- garage, and Validate races race 1. Back once more its credits' box pays and race 2 is highlighted; Back
-- (Down twice, Validate) and Back (Down three times, Validate) return to the main menu, where Down five
-- times, Validate and the first answer of the box end the run. Dumps on the way: firsttruck, selection,
-- races, garage, afterpaint, racesagain, mainmenu.
local aEvents = {}
local function Dump(fTime, sName)
  aEvents[#aEvents + 1] = { time = fTime, dump = sName }
end
local function Press(fTime, iEvent)
  aEvents[#aEvents + 1] = { time = fTime, player = 0, event = iEvent, state = "pressed" }
  aEvents[#aEvents + 1] = { time = fTime + 0.1, player = 0, event = iEvent, state = "released" }
end
local function Answer(fTime)
  aEvents[#aEvents + 1] = { time = fTime, box = "first" }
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
Dump(6.4, "firsttruck")
Press(6.6, iValidate)
-- The training race.
Press(7.8, iValidate)
aEvents[#aEvents + 1] = { time = 7.8, player = 0, event = iThrottle, state = "pressed" }
for t = 37, 42 do
  Press(t, iValidate)
end
Dump(47.0, "selection")
Answer(47.5)
Downs(48.5, 1)
Press(49.0, iValidate)
Dump(49.3, "races")
Press(49.5, iValidate)
Dump(49.8, "garage")
Press(50.0, iValidate)
-- Race 0 of championship 1.
Press(51.2, iValidate)
for t = 81, 86 do
  Press(t, iValidate)
end
Answer(88.5)
Press(90.0, iValidate)
Downs(90.5, 1)
Press(91.0, iValidate)
Press(91.5, iValidate)
Downs(92.0, 1)
Press(92.5, iValidate)
Downs(93.0, 2)
Press(93.8, iValidate)
Dump(94.1, "afterpaint")
Downs(94.3, 2)
Press(95.1, iValidate)
Press(95.6, iValidate)
-- Race 1.
Press(96.8, iValidate)
for t = 126, 131 do
  Press(t, iValidate)
end
Answer(134.0)
Dump(134.5, "racesagain")
Downs(135.0, 2)
Press(136.0, iValidate)
Downs(136.5, 3)
Press(137.5, iValidate)
Dump(138.0, "mainmenu")
Downs(138.5, 5)
Press(140.0, iValidate)
Answer(140.5)
Events = aEvents

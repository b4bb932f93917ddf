-- From the title through the main menu to how to play and out of the game: after the intro movie (3 s) the
-- title waits for Start (event 20). On a new profile the first Start makes the profile and loads it, and the
-- title stays; the second opens the main menu. Down (event 23) four times and Validate (38) open Options &
-- Extras, Down and Validate its Commands, Validate how to play; B (Cancel, 39) leaves it, and once its exit
-- clip has ended the Commands menu is back over the menus it came from. Cancel twice returns to the main
-- menu, on its first entry; Down five times reaches Quit, Validate asks whether to leave, and the first
-- answer of the box (yes) ends the run. The screens are dumped into the profile folder on the way:
-- title.txt, firststart.txt, mainmenu.txt, howtoplay.txt and commands.txt.
local aEvents = {}
local function Dump(fTime, sName)
  aEvents[#aEvents + 1] = { time = fTime, dump = sName }
end
local function Press(fTime, iEvent)
  aEvents[#aEvents + 1] = { time = fTime, player = 0, event = iEvent, state = "pressed" }
  aEvents[#aEvents + 1] = { time = fTime + 0.1, player = 0, event = iEvent, state = "released" }
end

Dump(3.5, "title")
Press(4.0, 20)
Dump(4.5, "firststart")
Press(5.0, 20)
Dump(5.5, "mainmenu")
for i = 0, 3 do
  Press(6.0 + 0.2 * i, 23)
end
Press(6.8, 38)
Press(7.0, 23)
Press(7.2, 38)
Press(7.4, 38)
Dump(7.9, "howtoplay")
Press(8.0, 39)
Dump(8.6, "commands")
Press(8.8, 39)
Press(9.0, 39)
for i = 0, 4 do
  Press(9.2 + 0.2 * i, 23)
end
Press(10.2, 38)
aEvents[#aEvents + 1] = { time = 10.7, box = "first" }
Events = aEvents

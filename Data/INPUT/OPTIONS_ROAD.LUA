-- A player's first evening: from the title to the statistics, the key page, the video page and a quick race,
-- then out of the game. Start twice passes the title (on a new profile the first Start makes the profile);
-- Down four times and Validate open Options & Extras, whose first item shows the statistics (stats.txt) and
-- Cancel closes them. Down and Validate open the commands, Down and Validate the key page; Validate on
-- Accelerate waits for a key, the A key (scan code 0x1E) is pressed and Validate takes it (keys.txt); Down
-- six times and Validate keep the change for the trucks (applied.txt). Cancel twice returns to Options &
-- Extras, Down twice and Validate open the video page: Validate picks the next display mode, Down three times
-- and Validate switch ambient occlusion off, Down and Validate apply the choice, and the box's first answer
-- keeps it. Cancel twice returns to the main menu, and the quick race of QUICKRACE.LUA follows from its
-- second item, the race dumped as it runs (race.txt), up to the way out.
local aEvents = {}
local function Dump(fTime, sName)
  aEvents[#aEvents + 1] = { time = fTime, dump = sName }
end
local function Press(fTime, iEvent)
  aEvents[#aEvents + 1] = { time = fTime, player = 0, event = iEvent, state = "pressed" }
  aEvents[#aEvents + 1] = { time = fTime + 0.1, player = 0, event = iEvent, state = "released" }
end
local function PressTimes(fTime, iEvent, iTimes)
  for i = 0, iTimes - 1 do
    Press(fTime + 0.2 * i, iEvent)
  end
end

local START, DOWN, LEFT, RIGHT, VALIDATE, CANCEL, SECONDARY = 20, 23, 24, 25, 38, 39, 40
Press(4.0, START)
Press(5.0, START)
PressTimes(6.0, DOWN, 4)
Press(6.8, VALIDATE)
Press(7.2, VALIDATE)
Dump(8.5, "stats")
Press(9.0, CANCEL)
Dump(10.0, "extras")
Press(10.2, DOWN)
Press(10.6, VALIDATE)
Press(11.0, DOWN)
Press(11.4, VALIDATE)
Press(11.8, VALIDATE)
aEvents[#aEvents + 1] = { time = 12.0, key = 0x1E }
Press(12.2, VALIDATE)
Dump(12.6, "keys")
PressTimes(12.8, DOWN, 6)
Press(14.2, VALIDATE)
Dump(14.6, "applied")
Press(15.0, CANCEL)
Press(15.4, CANCEL)
PressTimes(15.8, DOWN, 2)
Press(16.4, VALIDATE)
Press(16.8, VALIDATE)
PressTimes(17.0, DOWN, 3)
Press(17.6, VALIDATE)
Press(17.8, DOWN)
Press(18.0, VALIDATE)
aEvents[#aEvents + 1] = { time = 18.4, box = "first" }
Press(18.6, CANCEL)
Press(18.8, CANCEL)
Dump(19.3, "mainmenu")

-- The quick race, as QUICKRACE.LUA plays it from the main menu, 13.5 s later.
local T = 13.5
Press(T + 6.0, DOWN)
Press(T + 6.4, VALIDATE)
Press(T + 7.2, RIGHT)
Press(T + 7.6, VALIDATE)
Press(T + 8.4, VALIDATE)
Press(T + 9.2, RIGHT)
Press(T + 9.6, VALIDATE)
Press(T + 10.4, VALIDATE)
Press(T + 11.0, SECONDARY)
Press(T + 11.4, LEFT)
Press(T + 11.8, LEFT)
Press(T + 12.2, DOWN)
for i = 0, 5 do
  Press(T + 12.6 + 0.4 * i, LEFT)
end
Press(T + 15.4, VALIDATE)
Press(T + 15.8, VALIDATE)
Press(T + 17.0, VALIDATE)
aEvents[#aEvents + 1] = { time = T + 17.0, player = 0, event = 100, state = "pressed" }
Dump(T + 20.0, "race")
for t = 41, 45 do
  Press(T + t, VALIDATE)
end
Press(T + 47.0, CANCEL)
PressTimes(T + 48.0, DOWN, 5)
Press(T + 49.2, VALIDATE)
aEvents[#aEvents + 1] = { time = T + 49.7, box = "first" }
Events = aEvents

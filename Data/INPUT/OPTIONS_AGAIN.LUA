-- The next evening on the same profile: Start twice passes the title, Options & Extras show the statistics
-- of the race the first evening ran, Right turns their pages from the game's to the championship's and the
-- online ones and round to the game's again, each dumped at rest (stats0.txt to stats3.txt), and Cancel
-- closes them. The key page opens and Validate on Accelerate starts a capture (keys.txt), Back drops it;
-- Cancel twice returns to Options & Extras, whose video page is dumped as it opens (video.txt).
-- Cancel twice returns to the main menu, Down five times reaches Quit, Validate and yes end the run.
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

local START, DOWN, RIGHT, VALIDATE, CANCEL = 20, 23, 25, 38, 39
Press(4.0, START)
Press(5.0, START)
PressTimes(6.0, DOWN, 4)
Press(6.8, VALIDATE)
Press(7.2, VALIDATE)
for i = 0, 3 do
  Dump(8.5 + 1.2 * i, "stats" .. i)
  if i < 3 then
    Press(8.7 + 1.2 * i, RIGHT)
  end
end
-- From here as the first evening's script, 3.6 s later.
local T = 3.6
Press(T + 9.0, CANCEL)
Press(T + 10.2, DOWN)
Press(T + 10.6, VALIDATE)
Press(T + 11.0, DOWN)
Press(T + 11.4, VALIDATE)
Press(T + 11.8, VALIDATE)
Dump(T + 12.2, "keys")
Press(T + 12.4, DOWN)
Press(T + 12.8, VALIDATE)
Press(T + 13.2, CANCEL)
Press(T + 13.6, CANCEL)
PressTimes(T + 14.0, DOWN, 2)
Press(T + 14.6, VALIDATE)
Dump(T + 15.0, "video")
Press(T + 15.4, CANCEL)
Press(T + 15.8, CANCEL)
PressTimes(T + 16.2, DOWN, 5)
Press(T + 17.4, VALIDATE)
aEvents[#aEvents + 1] = { time = T + 17.9, box = "first" }
Events = aEvents

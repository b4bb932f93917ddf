-- From the title to the options' video page and out of the game: Start twice passes the title (on a new
-- profile the first Start makes the profile), Down four times and Validate open Options & Extras, Down twice
-- and Validate its video page, which is dumped as it opens (video.txt). Validate on its first item picks the
-- next display mode, Down three times and Validate switch ambient occlusion, Down and Validate apply the
-- choice and ask whether to keep it (applied.txt), and the box's first answer keeps it, which writes the user
-- settings file. Cancel twice returns to the main menu, Down five times reaches Quit, Validate and yes end the
-- run.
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

local DOWN, VALIDATE, CANCEL, START = 23, 38, 39, 20
Press(4.0, START)
Press(5.0, START)
PressTimes(6.0, DOWN, 4)
Press(6.8, VALIDATE)
PressTimes(7.0, DOWN, 2)
Press(7.4, VALIDATE)
Dump(7.7, "video")
Press(7.8, VALIDATE)
PressTimes(8.0, DOWN, 3)
Press(8.6, VALIDATE)
Press(8.8, DOWN)
Press(9.0, VALIDATE)
Dump(9.3, "applied")
aEvents[#aEvents + 1] = { time = 9.4, box = "first" }
Press(9.6, CANCEL)
Press(9.8, CANCEL)
PressTimes(10.0, DOWN, 5)
Press(11.0, VALIDATE)
aEvents[#aEvents + 1] = { time = 11.5, box = "first" }
Events = aEvents

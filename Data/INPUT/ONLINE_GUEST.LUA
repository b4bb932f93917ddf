-- The guest of a two-game road through online play (the host plays ONLINE_HOST.LUA, started at the same
-- time). After the title (Start, 20, twice), Down (23) twice and Validate (38) take "Online", which starts
-- the network and opens the online menu; once the host's room is open, Validate takes the quick match, which
-- finds it and joins its lobby. Validate gets the guest ready and the throttle (100) is held for the race
-- that follows once the host is ready too. Validate every 1.5 s goes through the results (the host follows once
-- the guest has left them) and may make the guest ready again in the lobby. Cancel (39) and the box's first answer leave the lobby, disconnected, for the
-- online menu; Cancel goes back to the main menu, Down five times reaches Quit, Validate asks whether to
-- leave and the box's first answer ends the run. The screens are dumped into the profile folder on the way.
local aEvents = {}
local function Dump(fTime, sName)
  aEvents[#aEvents + 1] = { time = fTime, dump = sName }
end
local function Press(fTime, iEvent)
  aEvents[#aEvents + 1] = { time = fTime, player = 0, event = iEvent, state = "pressed" }
  aEvents[#aEvents + 1] = { time = fTime + 0.1, player = 0, event = iEvent, state = "released" }
end
local iStart, iDown, iValidate, iCancel = 20, 23, 38, 39

Press(4.0, iStart)
Press(5.0, iStart)
Press(6.0, iDown)
Press(6.4, iDown)
Press(6.8, iValidate)
Dump(7.4, "online")
Press(35.0, iValidate)
Dump(48.0, "lobby")
Press(50.0, iValidate)
aEvents[#aEvents + 1] = { time = 50.2, player = 0, event = 100, state = "pressed" }
Dump(52.0, "ready")
for i = 0, 16 do
  Press(100 + 1.5 * i, iValidate)
  Dump(100.75 + 1.5 * i, "results" .. i)
end
Dump(135.0, "back")
Press(140.0, iCancel)
Dump(140.3, "leaving")
aEvents[#aEvents + 1] = { time = 140.5, box = "first" }
Dump(141.5, "left")
Press(142.0, iCancel)
for i = 0, 4 do
  Press(142.5 + 0.2 * i, iDown)
end
Press(143.7, iValidate)
aEvents[#aEvents + 1] = { time = 144.2, box = "first" }
Events = aEvents

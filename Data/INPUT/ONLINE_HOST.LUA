-- The host of a two-game road through online play (the guest plays ONLINE_GUEST.LUA, started at the same
-- time). Each step waits long enough for the other game's step before it, also when the network takes a
-- while. After the title (Start, 20, twice), Down (23) twice and Validate (38) take "Online", which starts
-- the network and opens the online menu; Down and Validate create a public room, and the lobby opens. Y
-- (Info, 13) opens the race choice: Right (25) twice reaches the sprint, Validate its track, Secondary (40)
-- the options, where Left (24) twice gives 1 lap and, Down, Left ten times then Right once 1 computer
-- opponent; Validate closes them and Validate sends the choice to the lobby. Once the guest is ready,
-- Validate gets the host ready and the countdown runs; the throttle (100) is held for the race. The host
-- stays on the results: once the guest has left them, the host follows after a while, and the session comes
-- back to the lobby, with the host not ready. Once the guest has left the lobby, Cancel
-- (39) and the box's first answer leave the lobby for the online menu, Cancel goes back to the main menu,
-- Down five times reaches Quit, Validate asks whether to leave and the box's first answer ends the run. The
-- screens are dumped into the profile folder on the way.
local aEvents = {}
local function Dump(fTime, sName)
  aEvents[#aEvents + 1] = { time = fTime, dump = sName }
end
local function Press(fTime, iEvent)
  aEvents[#aEvents + 1] = { time = fTime, player = 0, event = iEvent, state = "pressed" }
  aEvents[#aEvents + 1] = { time = fTime + 0.1, player = 0, event = iEvent, state = "released" }
end
local iInfo, iStart, iDown, iLeft, iRight, iValidate, iCancel, iSecondary = 13, 20, 23, 24, 25, 38, 39, 40

Press(4.0, iStart)
Press(5.0, iStart)
Press(6.0, iDown)
Press(6.4, iDown)
Press(6.8, iValidate)
Dump(7.4, "online")
Press(7.6, iDown)
Press(8.0, iValidate)
Dump(18.0, "lobby")
Press(20.0, iInfo)
Press(21.0, iRight)
Press(21.4, iRight)
Press(21.8, iValidate)
Press(22.6, iSecondary)
Press(23.0, iLeft)
Press(23.4, iLeft)
Press(23.8, iDown)
for i = 0, 9 do
  Press(24.2 + 0.3 * i, iLeft)
end
Press(27.4, iRight)
Press(28.0, iValidate)
Press(28.4, iValidate)
Dump(68.0, "bothin")
Press(70.0, iValidate)
aEvents[#aEvents + 1] = { time = 70.2, player = 0, event = 100, state = "pressed" }
for i = 0, 14 do
  Dump(70.2 + 0.2 * i, "countdown" .. i)
end
Dump(135.0, "back")
Dump(160.0, "freed")
Press(162.0, iCancel)
aEvents[#aEvents + 1] = { time = 162.5, box = "first" }
Press(164.0, iCancel)
for i = 0, 4 do
  Press(164.5 + 0.2 * i, iDown)
end
Press(165.7, iValidate)
aEvents[#aEvents + 1] = { time = 166.2, box = "first" }
Events = aEvents

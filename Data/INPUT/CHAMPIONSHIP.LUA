-- A championship race that tools/run --championship plays: player 0 presses Validate half a second in,
-- which ends the race's intro, and holds the throttle (event 100) from then on. From 20 s on player 0
-- presses Validate once a second, which takes the race through its results and back to the menu level.
Events = {
  { time = 0.5, player = 0, event = 38, state = "pressed" },
  { time = 0.6, player = 0, event = 38, state = "released" },
  { time = 0.5, player = 0, event = 100, state = "pressed" },
}
for t = 20, 400 do
  Events[#Events + 1] = { time = t, player = 0, event = 38, state = "pressed" }
  Events[#Events + 1] = { time = t + 0.1, player = 0, event = 38, state = "released" }
end

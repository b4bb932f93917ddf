-- A championship race that tools/run --championship plays: player 0 presses Validate half a second in,
-- which ends the race's intro, and holds the throttle (event 100) from then on.
Events = {
  { time = 0.5, player = 0, event = 38, state = "pressed" },
  { time = 0.6, player = 0, event = 38, state = "released" },
  { time = 0.5, player = 0, event = 100, state = "pressed" },
}

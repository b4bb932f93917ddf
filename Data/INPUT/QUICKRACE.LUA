-- The quick race that tools/run plays: player 0 presses Validate half a second in, which ends the race's
-- intro, and holds the throttle (event 100) from then on; so does player 1, who drives in a race for two
-- (--players 2). A quarter of a second in, while the intro waits, the screens are dumped into the profile
-- folder as intro.txt.
Events = {
  { time = 0.25, dump = "intro" },
  { time = 0.5, player = 0, event = 38, state = "pressed" },
  { time = 0.6, player = 0, event = 38, state = "released" },
  { time = 0.5, player = 0, event = 100, state = "pressed" },
  { time = 0.5, player = 1, event = 100, state = "pressed" },
}

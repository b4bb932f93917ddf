-- The quick race that the command line's shortcuts ask for (tools/run --race SPRINT_A --input
-- DATA:/INPUT/RACE.LUA): player 0 presses Validate half a second in, which ends the race's
-- intro, and holds the throttle (event 100) from then on; so does player 1, who drives in a race for two
-- (--players 2). From 20 s on both press Validate once a second, which takes them through the results and
-- back to the menu level. The screens are dumped into the profile folder: a quarter of a second in, while
-- the intro waits (intro.txt), two seconds in, during the countdown (countdown.txt), and twice while racing
-- (racing1.txt, racing2.txt).
Events = {
  { time = 0.25, dump = "intro" },
  { time = 2.0, dump = "countdown" },
  { time = 6.0, dump = "racing1" },
  { time = 11.0, dump = "racing2" },
  { time = 0.5, player = 0, event = 38, state = "pressed" },
  { time = 0.6, player = 0, event = 38, state = "released" },
  { time = 0.5, player = 0, event = 100, state = "pressed" },
  { time = 0.5, player = 1, event = 100, state = "pressed" },
}
for t = 20, 170 do
  for player = 0, 1 do
    Events[#Events + 1] = { time = t, player = player, event = 38, state = "pressed" }
    Events[#Events + 1] = { time = t + 0.1, player = player, event = 38, state = "released" }
  end
end

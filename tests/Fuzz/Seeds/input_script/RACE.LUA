-- Press Validate, steer, then release: frames and times, every player, axis values.
Events = {
  { frame = 3, player = 0, event = 38, state = "pressed" },
  { frame = 5, player = 0, event = 38, state = "released" },
  { time = 2.5, player = 1, event = 104, state = "pressed", value = -0.5 },
  { time = 2.5, player = 1, event = 104, state = "pressed", value = 0.25 },
  { frame = 200, player = 3, event = 255, state = "released" },
  { time = 0, player = 2, event = 0, state = "pressed", value = 1 },
}

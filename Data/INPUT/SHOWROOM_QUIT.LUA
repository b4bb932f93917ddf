-- Through the showroom and out of the game. The first screen takes no start press (event 38) in its first
-- frames; a later one removes it. The screens are dumped into the profile folder on the way: firstscreen.txt
-- (its prompt faded out after a second), firstscreen2.txt (faded in again) and showroom.txt.
Events = {
  { time = 0.05, player = 0, event = 38, state = "pressed" },
  { time = 0.06, player = 0, event = 38, state = "released" },
  { time = 1.0, dump = "firstscreen" },
  { time = 2.0, dump = "firstscreen2" },
  { time = 2.5, player = 0, event = 38, state = "pressed" },
  { time = 2.6, player = 0, event = 38, state = "released" },
  { time = 3.0, dump = "showroom" },
}

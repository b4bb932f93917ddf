-- Through the showroom and out of the game, as a visitor with a mouse. The first screen takes no start
-- press (event 38) in its first frames; a later one removes it. The cursor (pixels, y down) rests on the
-- menu tab, a click (event 165) opens the menu, the cursor rests on the quit button and a click asks for
-- confirmation; the cursor rests on "yes" and a click ends the run. The screens are dumped into the profile
-- folder on the way: firstscreen.txt (the prompt faded out after a second), firstscreen2.txt (in again),
-- showroom.txt, tab.txt, menu.txt, box.txt and yes.txt.
Events = {
  { time = 0.05, player = 0, event = 38, state = "pressed" },
  { time = 0.06, player = 0, event = 38, state = "released" },
  { time = 1.0, dump = "firstscreen" },
  { time = 2.0, dump = "firstscreen2" },
  { time = 2.5, player = 0, event = 38, state = "pressed" },
  { time = 2.6, player = 0, event = 38, state = "released" },
  { time = 3.0, dump = "showroom" },
  { time = 3.2, cursor = { 100, 690 } },
  { time = 3.5, dump = "tab" },
  { time = 3.6, player = 0, event = 165, state = "pressed" },
  { time = 3.65, player = 0, event = 165, state = "released" },
  { time = 4.0, cursor = { 100, 650 } },
  { time = 4.3, dump = "menu" },
  { time = 4.4, player = 0, event = 165, state = "pressed" },
  { time = 4.45, player = 0, event = 165, state = "released" },
  { time = 4.8, dump = "box" },
  { time = 5.0, cursor = { 640, 325 } },
  { time = 5.3, dump = "yes" },
  { time = 5.4, player = 0, event = 165, state = "pressed" },
  { time = 5.45, player = 0, event = 165, state = "released" },
}

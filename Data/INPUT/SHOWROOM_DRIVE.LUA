-- From the showroom to the test drive, as a visitor with a mouse who first declines. Past the first screen
-- (start, event 38), the cursor (pixels, y down) rests on the menu tab and a click (event 165) opens the
-- menu; the cursor rests on the test-drive button and a click asks for confirmation; "no" closes the box.
-- The same again, then "yes" asks for the test-drive level. The screens are dumped into the profile folder
-- on the way: drivebox.txt, declined.txt and confirmed.txt.
Events = {
  { time = 0.5, player = 0, event = 38, state = "pressed" },
  { time = 0.6, player = 0, event = 38, state = "released" },
  { time = 1.0, cursor = { 100, 690 } },
  { time = 1.2, player = 0, event = 165, state = "pressed" },
  { time = 1.25, player = 0, event = 165, state = "released" },
  { time = 1.5, cursor = { 100, 610 } },
  { time = 1.7, player = 0, event = 165, state = "pressed" },
  { time = 1.75, player = 0, event = 165, state = "released" },
  { time = 2.0, cursor = { 640, 365 } },
  { time = 2.2, dump = "drivebox" },
  { time = 2.3, player = 0, event = 165, state = "pressed" },
  { time = 2.35, player = 0, event = 165, state = "released" },
  { time = 2.6, dump = "declined" },
  { time = 3.0, cursor = { 100, 690 } },
  { time = 3.2, player = 0, event = 165, state = "pressed" },
  { time = 3.25, player = 0, event = 165, state = "released" },
  { time = 3.5, cursor = { 100, 610 } },
  { time = 3.7, player = 0, event = 165, state = "pressed" },
  { time = 3.75, player = 0, event = 165, state = "released" },
  { time = 4.0, cursor = { 640, 325 } },
  { time = 4.15, dump = "confirmed" },
  { time = 4.2, player = 0, event = 165, state = "pressed" },
  { time = 4.25, player = 0, event = 165, state = "released" },
}

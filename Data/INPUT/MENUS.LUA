-- From the title to the main menu and out of the game: after the intro movie (3 s) the title waits for
-- Start (event 20). On a new profile the first Start makes the profile and loads it, and the title stays;
-- the second opens the main menu. Down (event 23) five times reaches its last entry, Quit; Validate (38)
-- asks whether to leave, and the first answer of the box (yes) ends the run. The screens are dumped into
-- the profile folder on the way: title.txt, firststart.txt and mainmenu.txt.
Events = {
  { time = 3.5, dump = "title" },
  { time = 4.0, player = 0, event = 20, state = "pressed" },
  { time = 4.1, player = 0, event = 20, state = "released" },
  { time = 4.5, dump = "firststart" },
  { time = 5.0, player = 0, event = 20, state = "pressed" },
  { time = 5.1, player = 0, event = 20, state = "released" },
  { time = 5.5, dump = "mainmenu" },
  { time = 6.0, player = 0, event = 23, state = "pressed" },
  { time = 6.1, player = 0, event = 23, state = "released" },
  { time = 6.2, player = 0, event = 23, state = "pressed" },
  { time = 6.3, player = 0, event = 23, state = "released" },
  { time = 6.4, player = 0, event = 23, state = "pressed" },
  { time = 6.5, player = 0, event = 23, state = "released" },
  { time = 6.6, player = 0, event = 23, state = "pressed" },
  { time = 6.7, player = 0, event = 23, state = "released" },
  { time = 6.8, player = 0, event = 23, state = "pressed" },
  { time = 6.9, player = 0, event = 23, state = "released" },
  { time = 7.0, player = 0, event = 38, state = "pressed" },
  { time = 7.1, player = 0, event = 38, state = "released" },
  { time = 7.5, box = "first" },
}

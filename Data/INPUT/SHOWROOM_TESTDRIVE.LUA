-- The showroom's whole loop, as a new visitor with a mouse (tools/run --level
-- DATA:/LEVELS/SHOWROOM/SHOWROOM.CLM --input DATA:/INPUT/SHOWROOM_TESTDRIVE.LUA). Past the first screen
-- (start, event 38) the cursor (pixels, y down) rests on an entry and a click (event 165) takes it: on the
-- configure tab paint 2, the sport ambiance and wheel set 1; on the menu tab the test drive, and "yes".
-- On the test drive Validate (38) ends the intro and the throttle (event 100) is held from then on; the
-- countdown lasts 3 s. The car changes into the older generation (81: its own model comes apart in 1 s,
-- the older one comes together in 0.8 s), a boost (13) is refused there once the gauge is full, and the
-- car changes back. The music is muted (173) and played again. The pause event (39) opens the in-game
-- menu; Down (23) and Validate take its way back to the showroom, which opens with the choices made. Past
-- its first screen the menu tab's quit, and "yes", end the run. The screens are dumped into the profile
-- folder on the way.
local aEvents = {}
local function Dump(fTime, sName)
  aEvents[#aEvents + 1] = { time = fTime, dump = sName }
end
local function Press(fTime, iEvent)
  aEvents[#aEvents + 1] = { time = fTime, player = 0, event = iEvent, state = "pressed" }
  aEvents[#aEvents + 1] = { time = fTime + 0.1, player = 0, event = iEvent, state = "released" }
end
local function RestOn(fTime, aAt)
  aEvents[#aEvents + 1] = { time = fTime, cursor = { aAt[1], aAt[2] } }
end
local function Click(fTime)
  aEvents[#aEvents + 1] = { time = fTime, player = 0, event = 165, state = "pressed" }
  aEvents[#aEvents + 1] = { time = fTime + 0.05, player = 0, event = 165, state = "released" }
end
local iStart, iValidate, iDown, iPause = 38, 38, 23, 39
local iThrottle, iChange, iBoost, iMusic = 100, 81, 13, 173
-- Where the cursor rests: the tabs, the configure tab's sub-icons and strip entries, the menu's entries and
-- the box's "yes".
local aMenuTab, aConfigTab = { 100, 685 }, { 480, 685 }
local aAmbianceIcon, aWheelIcon, aColourIcon = { 415, 560 }, { 475, 560 }, { 535, 560 }
local function Colour(i) return { 80 + 64 * i, 630 } end
local function WheelSet(i) return { 204 + 96 * i, 628 } end
local function Ambiance(i) return { 307 + 124 * i, 628 } end
local aTestDrive, aQuit, aYes = { 100, 610 }, { 100, 650 }, { 640, 325 }

-- The showroom: the choices, then the test drive.
Press(0.5, iStart)
RestOn(1.0, aConfigTab)
Click(1.1)
RestOn(1.4, aColourIcon)
RestOn(1.6, Colour(2))
Click(1.8)
RestOn(2.1, aAmbianceIcon)
RestOn(2.3, Ambiance(1))
Click(2.4)
RestOn(2.7, aWheelIcon)
RestOn(2.9, WheelSet(1))
Click(3.0)
Dump(3.3, "chosen")
RestOn(3.5, aMenuTab)
Click(3.6)
RestOn(3.9, aTestDrive)
Click(4.0)
RestOn(4.3, aYes)
Click(4.4)

-- The test drive: the intro, the countdown, the drive.
Dump(4.9, "intro")
Dump(5.3, "intro_later")
Press(5.5, iValidate)
aEvents[#aEvents + 1] = { time = 5.5, player = 0, event = iThrottle, state = "pressed" }
Dump(6.0, "countdown")
Dump(8.0, "countdown_late")
Dump(10.0, "racing")
Press(11.0, iChange)
Dump(11.5, "coming_apart")
Dump(12.5, "coming_together")
Dump(13.3, "old")
Press(15.0, iBoost)
Dump(15.5, "old_boost")
Press(16.0, iChange)
Dump(18.3, "new_again")
Press(18.5, iMusic)
Dump(18.52, "muted")
Dump(19.0, "muted_later")
Press(19.5, iMusic)
Dump(19.52, "resumed")

-- The in-game menu and the way back.
Press(20.0, iPause)
Dump(20.3, "menu")
Press(20.5, iDown)
Dump(20.8, "menu_back")
Press(21.0, iValidate)
Dump(21.5, "showroom_again")

-- The showroom once more, and out of the game.
Press(22.5, iStart)
Dump(22.8, "showroom_back")
RestOn(23.0, aMenuTab)
Click(23.1)
RestOn(23.4, aQuit)
Click(23.5)
RestOn(23.8, aYes)
Click(23.9)

Events = aEvents

-- Every panel of the showroom, as a visitor with a mouse. Past the first screen (start, event 38) the
-- cursor (pixels, y down) rests on a tab or an entry and a click (event 165) takes it. On the configure tab:
-- colour 1 (red), the sport ambiance, the classic one, wheel set 2. On the information tab: the technical
-- sheet, its section 2 unfolded, then section 4 (folding 2 in the same click), section 4 folded again; the
-- maker's story, its chapter 0 unfolded, then chapter 2, chapter 2 folded again. Then the flashback tab,
-- which opens without a click: a click sends the car back to its older generation (a second click during
-- the switch does nothing), one more brings the newer one back, and a last one the older again. The run
-- ends with the older generation shown, paint 1, wheel set 2 and the classic ambiance. The screens are
-- dumped into the profile folder on the way.
local aEvents = {}
local function Dump(fTime, sName)
  aEvents[#aEvents + 1] = { time = fTime, dump = sName }
end
local function Cursor(fTime, fX, fY)
  aEvents[#aEvents + 1] = { time = fTime, cursor = { fX, fY } }
end
local function Press(fTime, iEvent)
  aEvents[#aEvents + 1] = { time = fTime, player = 0, event = iEvent, state = "pressed" }
  aEvents[#aEvents + 1] = { time = fTime + 0.05, player = 0, event = iEvent, state = "released" }
end
local iStart, iClick = 38, 165
local function Click(fTime)
  Press(fTime, iClick)
end
-- Where the cursor rests: the tabs, the configure tab's sub-icons and strip entries, the information
-- entries, the sheet's sections and the story's chapters, and the flashback tab.
local aMenuTab, aInfoTab, aConfigTab = { 100, 685 }, { 290, 685 }, { 480, 685 }
local aAmbianceIcon, aWheelIcon, aColourIcon = { 415, 560 }, { 475, 560 }, { 535, 560 }
local function Colour(i) return { 80 + 64 * i, 630 } end
local function WheelSet(i) return { 204 + 96 * i, 628 } end
local function Ambiance(i) return { 307 + 124 * i, 628 } end
local function Information(i) return { 120 + 80 * i, 630 } end
local function Section(i) return { 640, 77.5 + 40 * i } end
local function Chapter(i) return { 640, 140 + 40 * i } end
local aFlashbackTab = { 17, 360 }
local function RestOn(fTime, aAt)
  Cursor(fTime, aAt[1], aAt[2])
end

Press(0.5, iStart)

RestOn(1.0, aConfigTab)
Click(1.1)
RestOn(1.4, aColourIcon)
RestOn(1.6, Colour(1))
Dump(1.7, "colour_over")
Click(1.8)
Dump(2.1, "colour")
RestOn(2.3, aAmbianceIcon)
RestOn(2.5, Ambiance(1))
Click(2.6)
Dump(2.9, "sport")
RestOn(3.1, Ambiance(0))
Click(3.2)
Dump(3.5, "classic")
RestOn(3.7, aWheelIcon)
RestOn(3.9, WheelSet(2))
Click(4.0)
Dump(4.3, "wheels")

RestOn(4.6, aInfoTab)
Click(4.7)
RestOn(5.0, Information(0))
Dump(5.1, "info_over")
Click(5.2)
Dump(5.6, "sheet")
RestOn(5.8, Section(2))
Click(5.9)
Dump(6.3, "section2")
RestOn(6.5, Section(4))
Click(6.6)
Dump(7.0, "section4")
Click(7.2)
Dump(7.6, "section4_folded")

RestOn(7.8, aMenuTab)
Click(7.9)
RestOn(8.2, aInfoTab)
Click(8.3)
RestOn(8.6, Information(1))
Click(8.7)
Dump(9.0, "story")
RestOn(9.2, Chapter(0))
Click(9.3)
RestOn(9.6, Chapter(2))
Click(9.7)
Dump(10.0, "chapter2")
Click(10.1)
Dump(10.4, "chapter2_folded")

RestOn(10.6, aMenuTab)
Click(10.7)
RestOn(11.0, aFlashbackTab)
Dump(11.3, "flashback")
Click(11.4)
Dump(11.6, "leaving")
Click(11.9)
Dump(12.2, "ignored")
Dump(14.5, "old")
Click(14.6)
Dump(17.8, "new")
Click(17.9)
Dump(21.1, "end")

Events = aEvents

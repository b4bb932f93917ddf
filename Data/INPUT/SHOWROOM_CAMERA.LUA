-- The showroom's cameras, as a visitor with a mouse and a keyboard. Past the first screen (start, event 38)
-- the space bar (171) sends the view back from the orbit camera to the camera tour, which plays its three
-- shots in order: the front, the side, the top. During the top shot, which looks down on the car, space
-- again blends into the orbit over a second, turned aside. The wheel (169 in, 170 out, a notch a frame)
-- takes the distance from the car to 0 in 13 notches and no further, then to 10 in 20 more; a drag (168
-- held) with a vertical motion only (164) swings the eye down to the floor, where it stops above the car's
-- origin, and keeps the way it circles; left alone five seconds the view circles back to its distance.
-- Space once more returns to the tour, which resumes the top shot where it left it and starts again with
-- the front one. The screens are dumped into the profile folder on the way.
local aEvents = {}
local function Dump(fTime, sName)
  aEvents[#aEvents + 1] = { time = fTime, dump = sName }
end
local function Hold(fFrom, fTo, iEvent, fValue)
  aEvents[#aEvents + 1] = { time = fFrom, player = 0, event = iEvent, state = "pressed", value = fValue }
  aEvents[#aEvents + 1] = { time = fTo, player = 0, event = iEvent, state = "released" }
end
-- A press held for one frame.
local function Press(fTime, iEvent)
  Hold(fTime, fTime + 0.01, iEvent)
end
local iStart, iSpace, iZoomIn, iZoomOut, iDrag, iPointerY = 38, 171, 169, 170, 168, 164

Press(0.5, iStart)
Press(1.0, iSpace)
Dump(1.5, "blend_out")
Dump(2.5, "tour")
Dump(10.5, "tour_side")
Dump(16.5, "tour_top")

Press(18.0, iSpace)
Dump(18.02, "orbit_enter")
Dump(18.5, "orbit_half")
Dump(19.2, "orbit")
for i = 0, 13 do
  Press(19.5 + 0.1 * i, iZoomIn)
end
Dump(20.65, "zoom12")
Dump(20.75, "zoom13")
Dump(21.0, "zoomed_in")
for i = 0, 20 do
  Press(21.2 + 0.1 * i, iZoomOut)
end
Dump(23.05, "zoom19")
Dump(23.15, "zoom20")
Dump(23.4, "zoomed_out")
Hold(23.6, 24.1, iDrag)
Hold(23.6, 24.1, iPointerY, 0.5)
Dump(24.0, "dragging")
Dump(28.5, "still")
Dump(30.0, "circling")
Dump(31.0, "circled")

Press(31.5, iSpace)
Dump(32.7, "back")
Dump(36.5, "first_again")

Events = aEvents

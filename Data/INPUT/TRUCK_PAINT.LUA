-- The quick race's truck and paint choice from its circuit screen, for the garage truck's check: Right (25)
-- and Validate (38) choose the sprint, Validate its track; on the truck screen Right shows truck model 3
-- (from 2.5 s on, in the paint the screen starts it in, its last) and Validate keeps it; on the paint screen
-- Right shows the model's preset 0 (from 3.8 s on), twice more its preset 2 (from 5 s on).
local aEvents = {}
local function Press(fTime, iEvent)
  aEvents[#aEvents + 1] = { time = fTime, player = 0, event = iEvent, state = "pressed" }
  aEvents[#aEvents + 1] = { time = fTime + 0.1, player = 0, event = iEvent, state = "released" }
end
local iRight, iValidate = 25, 38

Press(0.5, iRight)
Press(0.9, iValidate)
Press(1.5, iValidate)
Press(2.1, iRight)
Press(2.9, iValidate)
Press(3.5, iRight)
Press(4.1, iRight)
Press(4.5, iRight)
Events = aEvents

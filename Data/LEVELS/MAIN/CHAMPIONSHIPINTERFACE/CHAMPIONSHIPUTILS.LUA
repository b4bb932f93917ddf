-- The championship screens' helpers, run as the table ChampionshipUtils while the menu level runs. The truck
-- screens fill a panel's array of the truck's characteristics with them: the array's instance table keeps
-- the bars (0 to 10 each) of the truck shown.
local aBars = {
  [0] = { Speed = 6, Acceleration = 5, Grip = 7, Weight = 4, Boost = 5 },
  { Speed = 7, Acceleration = 5, Grip = 6, Weight = 5, Boost = 5 },
  { Speed = 8, Acceleration = 4, Grip = 5, Weight = 6, Boost = 6 },
  { Speed = 5, Acceleration = 7, Grip = 6, Weight = 6, Boost = 4 },
  { Speed = 6, Acceleration = 6, Grip = 5, Weight = 7, Boost = 5 },
  { Speed = 7, Acceleration = 6, Grip = 4, Weight = 8, Boost = 6 },
}

function InitTruckStatsArray(oArray)
  oArray.Bars = {}
end

function FillTruckStatsArray(oArray, iPad, iTruck)
  local aTruck = aBars[iTruck] or aBars[0]
  oArray.Pad = iPad
  oArray.Truck = iTruck
  for sName, iValue in pairs(aTruck) do
    oArray.Bars[sName] = iValue
  end
end

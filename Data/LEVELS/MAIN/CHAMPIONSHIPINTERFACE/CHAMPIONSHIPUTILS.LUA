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

-- The screen manager of the championship screens: one library is current at a time. SetCurrentLib closes
-- the current one and opens the next; ExitLib closes the current one and tells the championship that its
-- exit has finished; LibStopped forgets it. Each library's Open sets its screen state and opens its menu;
-- its Close leaves the menu.
local oCurrentLib = nil
_G.ScreenManager = {
  SetCurrentLib = function(oLib)
    if oCurrentLib ~= nil then
      oCurrentLib.Close()
    end
    oCurrentLib = oLib
    oLib.Open()
  end,
  ExitLib = function(oLib)
    if oLib ~= nil then
      oLib.Close()
    end
    ChampionshipManager:TransitionDone()
  end,
  LibStopped = function(oLib)
    if oLib == oCurrentLib then
      oCurrentLib = nil
    end
  end,
  GetCurrentLib = function()
    return oCurrentLib
  end,
}

-- A screen opens on its own menu of the menu file, in its state.
function OpenScreen(iState, sMenu)
  ChampionshipManager:SetState(iState)
  QelGuiMenu.Depop()
  QelGuiMenu.Pop(sMenu)
end

function CloseScreen()
  QelGuiMenu.Depop()
end

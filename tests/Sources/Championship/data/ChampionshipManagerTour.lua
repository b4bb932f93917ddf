-- A screen library's tour of the object "ChampionshipManager": every function once at least, with the answers
-- the screens rely on and the refusals of what does not exist. It runs in the menu level with championship 1
-- open and current, its race 0 current, the player in truck 1 with 1000 credits. Each check adds a line
-- "name: got" to Failures when the answer is not the one expected; Called counts the calls by name.

Failures = {}
Called = {}

local Object = ChampionshipManager
local Methods = getmetatable(Object)
local Plain = Object.GetMenuNode

-- Every method counts its calls before it runs.
for sName, fMethod in pairs(Methods) do
  if type(fMethod) == "function" then
    Methods[sName] = function(...)
      Called[sName] = (Called[sName] or 0) + 1
      return fMethod(...)
    end
  end
end
rawset(Object, "GetMenuNode", function(...)
  Called.GetMenuNode = (Called.GetMenuNode or 0) + 1
  return Plain(...)
end)

local function Expect(sWhat, xGot, xExpected)
  if xGot ~= xExpected then
    table.insert(Failures, sWhat .. ": " .. tostring(xGot) .. " (expected " .. tostring(xExpected) .. ")")
  end
end

local function Text(xWide)
  return xWide ~= nil and tostring(xWide) or nil
end

local M = ChampionshipManager

-- The screen state.
M:SetState(ChampionshipScreenState.RaceSelection)
Expect("GetState", M:GetState(), ChampionshipScreenState.RaceSelection)
Expect("GetPreviousState", M:GetPreviousState(), ChampionshipScreenState.None)
Expect("GetNextState", M:GetNextState(), ChampionshipScreenState.None)
Expect("GetMenuNode", type(M.GetMenuNode()), "table")

-- Previews: championship 1's races have both nodes; a race it does not have, none.
Expect("GetRaceNode", type(M:GetRaceNode(1, 0)), "table")
Expect("GetRaceTrackNode", type(M:GetRaceTrackNode(1, 0)), "table")
Expect("GetRaceNode out of range", M:GetRaceNode(1, -1), nil)
Expect("GetRaceTrackNode out of range", M:GetRaceTrackNode(25, 0), nil)

-- The championship records.
Expect("GetCurrentChampionship", M:GetCurrentChampionship(), 1)
Expect("GetCurrentRace", M:GetCurrentRace(), 0)
Expect("GetContenderName player", Text(M:GetContenderName(0, 0)) ~= nil, true)
Expect("GetContenderName out of range", M:GetContenderName(1, 10), nil)
Expect("GetRaceContenderName", Text(M:GetRaceContenderName(1, 0, 0)) ~= nil, true)
Expect("GetRaceContenderName out of range", M:GetRaceContenderName(1, 0, 10), nil)
Expect("GetChampionshipName", Text(M:GetChampionshipName(1)), "Quarry Cup")
Expect("GetChampionshipName out of range", M:GetChampionshipName(25), nil)
Expect("GetRaceName", Text(M:GetRaceName(1, 0)) ~= "", true)
Expect("GetFieldType", M:GetFieldType(1, 0), 1)
Expect("GetDifficulty", M:GetDifficulty(1), ChampionshipDifficulty.Easy)
Expect("GetRaceDifficulty", M:GetRaceDifficulty(2, 0), ChampionshipDifficulty.Normal)
Expect("GetPlayerMedal", M:GetPlayerMedal(1), "None")
Expect("GetPlayerRanking", M:GetPlayerRanking(1) >= 0, true)
Expect("GetRaceCount", M:GetRaceCount(1), 6)
Expect("GetRaceCount out of range", M:GetRaceCount(25), nil)
Expect("GetRaceType", M:GetRaceType(1, 1), ChampionshipRaceType.TimeAttack)
Expect("IsRaceDone", M:IsRaceDone(1, 0), false)
Expect("GetPlayerCredits", M:GetPlayerCredits(), 1000)
Expect("GetPlayerPoints", M:GetPlayerPoints(1), 0)
Expect("GetChampionshipPoints", M:GetChampionshipPoints(1, 0), 0)
Expect("GetChampionshipPoints out of range", M:GetChampionshipPoints(1, 10), nil)
Expect("GetPlayerRacePoints", M:GetPlayerRacePoints(1, 0), 0)
Expect("GetChampionshipRacePoints none", M:GetChampionshipRacePoints(-1), 0)
Expect("GetChampionshipRacePoints first", M:GetChampionshipRacePoints(0) > 0, true)
Expect("GetPlayerRaceRanking", M:GetPlayerRaceRanking(1, 0), 10)
Expect("IsAvailable", M:IsAvailable(1), true)
Expect("IsAvailable locked", M:IsAvailable(2), false)
Expect("IsRaceAvailable", M:IsRaceAvailable(1, 0), true)
Expect("IsRaceAvailable locked", M:IsRaceAvailable(1, 2), false)
Expect("GetFormatedRaceTime", Text(M:GetFormatedRaceTime(1, 0, 0)) ~= nil, true)
Expect("GetRaceRemainingCreditToEarn", M:GetRaceRemainingCreditToEarn(1, 0) > 0, true)
Expect("GetChampionshipRemainingCreditToEarn", M:GetChampionshipRemainingCreditToEarn(1) > 0, true)

-- The truck, its statistics and its paint.
Expect("GetCurrentTruck", M:GetCurrentTruck(), 1)
Expect("GetTruckStatistics", #M:GetTruckStatistics(0, 1), 6)
Expect("GetTruckStatistics out of range", M:GetTruckStatistics(0, 6), nil)
Expect("GetMaxStat", M:GetMaxStat(1, 0) >= 0, true)
Expect("GetMaxStat out of range", M:GetMaxStat(1, 6), nil)
Expect("GetColorCount", M:GetColorCount(1) > 2, true)
Expect("GetColorCount out of range", M:GetColorCount(6), nil)
Expect("GetTruckColor", M:GetTruckColor(1), M:GetCurrentColor())
Expect("GetCustomColor", #M:GetCustomColor(1, 0, true), 4)
Expect("GetCustomColor out of range", M:GetCustomColor(1, 3, true), nil)
Expect("GetCurrentMask", M:GetCurrentMask() >= 0, true)
Expect("GetHexagonColor", M:GetHexagonColor(0, 0)[4], 1)
Expect("GetHexagonReflect out of range", M:GetHexagonReflect(99, 0)[4], 0)
Expect("SetCustomColor preview", M:SetCustomColor(0, { 0.5, 0.25, 0, 0 }, true, true), nil)
M:SetMask(1, true)
M:ResetCustomColor()
M:UpdateTruckPreview(2, 0)
M:PreviewCurrentTruck()

-- The shop: the object checks no balance, the screens do.
Expect("GetUpgradePrice", M:GetUpgradePrice("EngineA", 1), 4000)
Expect("GetUpgradePrice unknown", M:GetUpgradePrice("NoSuchUpgrade", 1), -1)
Expect("GetUpgradeStatistics", M:GetUpgradeStatistics("EngineA", 0, 1)[1], 4)
M:BuyUpgrade("EngineA", 1)
Expect("BuyUpgrade balance", M:GetPlayerCredits(), -3000)
Expect("GetUpgradePrice owned", M:GetUpgradePrice("EngineA", 1), 0)
M:SelectUpgrade("EngineA", 1)
Expect("GetUpgradePrice equipped", M:GetUpgradePrice("EngineA", 1), -1)

-- Inputs, prompts, the race description and its block.
Expect("GetInput L", M:GetInput("L"), 45)
Expect("GetInput R", M:GetInput("R"), 44)
Expect("GetInput X", M:GetInput("X"), 0)
M:SetControlText(WideString.FromUtf8("Choose a race"))
M:StartBlockRaceInfo()
Expect("GetBlockRaceInfoTime", M:GetBlockRaceInfoTime(), 1)
M:DisplayRaceDescription(0)
M:DisplayRaceDescription(-1)
M:EnterCameraColor()
M:ExitCameraColor()

-- The screens' moves, each through the screen manager of the libraries.
M:SetChampionship(0)
Expect("SetChampionship locked", M:SetChampionship(2), false)
Expect("SetRace locked", M:SetRace(2), false)
Expect("SetRace", M:SetRace(0), true)
Expect("SetChampionship", M:SetChampionship(1), true)
M:SetTruck(1)
M:SetColor(0)
M:UpgradeTruck()
M:ChooseColor()
M:CustomColor()
M:ChangeTruck()
M:ShowResults()
M:ShowStatistics()
M:ChooseRace()
M:ChooseChampionship()
M:Back()
M:TransitionDone()
M:Enter()
M:ReturnMain()
M:GotoRace()
M:SetFirstTruck(1)

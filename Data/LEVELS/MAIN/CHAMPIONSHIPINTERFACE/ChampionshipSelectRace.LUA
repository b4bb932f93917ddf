-- The race selection of the current championship: the highlighted race (the current one when the screen
-- opens, the next one the championship selects after a reward) opens the garage when it is available; the
-- next item moves the highlight on.
local iHighlight = 0

function Open()
  iHighlight = ChampionshipManager:GetCurrentRace() or 0
  ChampionshipUtils.OpenScreen(ChampionshipScreenState.RaceSelection, "ChampionshipRaces")
end

function Close()
  ChampionshipUtils.CloseScreen()
end

function GetHighlight()
  return iHighlight
end

function PickHighlighted()
  if ChampionshipManager:IsRaceAvailable(ChampionshipManager:GetCurrentChampionship(), iHighlight) then
    ChampionshipManager:SetRace(iHighlight)
  end
end

function HighlightNext()
  local iCount = ChampionshipManager:GetRaceCount(ChampionshipManager:GetCurrentChampionship()) or 1
  iHighlight = (iHighlight + 1) % iCount
end

function SelectNextRace()
  iHighlight = ChampionshipManager:GetCurrentRace() or 0
end

-- The race selection of the current championship: an available race opens the garage.
function Open()
  ChampionshipUtils.OpenScreen(ChampionshipScreenState.RaceSelection, "ChampionshipRaces")
end

function Close()
  ChampionshipUtils.CloseScreen()
end

-- The race at a position of the current championship, when it is available.
function Pick(iPosition)
  if ChampionshipManager:IsRaceAvailable(ChampionshipManager:GetCurrentChampionship(), iPosition) then
    ChampionshipManager:SetRace(iPosition)
  end
end

-- The race the championship selected after a reward was paid is the highlighted one.
function SelectNextRace()
end

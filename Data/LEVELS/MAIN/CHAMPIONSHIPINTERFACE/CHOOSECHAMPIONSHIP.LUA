-- The championship selection: an available championship opens its race selection.
function Open()
  ChampionshipUtils.OpenScreen(ChampionshipScreenState.ChampionshipSelection, "ChampionshipSelection")
end

function Close()
  ChampionshipUtils.CloseScreen()
end

-- The championship at a table position, when it is available.
function Pick(iPosition)
  if ChampionshipManager:IsAvailable(iPosition) then
    ChampionshipManager:SetChampionship(iPosition)
  end
end

-- After an unlock was announced the next championship is the highlighted one; headless nothing is drawn.
function UnlockNextChampionship()
end

function SelectNextChampionship()
end

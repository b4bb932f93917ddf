-- The garage before a race: race, upgrade the truck, or back to the race selection.
function Open()
  ChampionshipUtils.OpenScreen(ChampionshipScreenState.Garage, "ChampionshipGarage")
end

function Close()
  ChampionshipUtils.CloseScreen()
end


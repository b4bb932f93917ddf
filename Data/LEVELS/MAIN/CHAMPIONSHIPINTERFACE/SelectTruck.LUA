-- The change of the player truck.
function Open()
  ChampionshipUtils.OpenScreen(ChampionshipScreenState.ChangeTruck, "ChampionshipBack")
end

function Close()
  ChampionshipUtils.CloseScreen()
end


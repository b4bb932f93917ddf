-- The custom paint of the player truck.
function Open()
  ChampionshipUtils.OpenScreen(ChampionshipScreenState.ColorCustom, "ChampionshipBack")
end

function Close()
  ChampionshipUtils.CloseScreen()
end


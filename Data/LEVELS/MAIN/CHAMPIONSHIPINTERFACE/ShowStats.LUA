-- The player statistics of the championship.
function Open()
  ChampionshipUtils.OpenScreen(ChampionshipScreenState.Statistics, "ChampionshipBack")
end

function Close()
  ChampionshipUtils.CloseScreen()
end


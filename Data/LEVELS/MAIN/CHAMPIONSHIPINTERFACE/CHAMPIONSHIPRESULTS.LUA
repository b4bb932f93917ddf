-- The results of the current championship.
function Open()
  ChampionshipUtils.OpenScreen(ChampionshipScreenState.Results, "ChampionshipBack")
end

function Close()
  ChampionshipUtils.CloseScreen()
end


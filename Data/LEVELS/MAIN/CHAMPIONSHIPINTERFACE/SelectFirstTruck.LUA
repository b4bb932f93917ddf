-- The first truck choice of a new championship player: the truck chosen, the training race starts.
function Open()
  ChampionshipUtils.OpenScreen(ChampionshipScreenState.FirstLaunch, "ChampionshipFirstTruck")
end

function Close()
  ChampionshipUtils.CloseScreen()
end


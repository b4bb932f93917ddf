-- The paint presets of the player truck.
function Open()
  ChampionshipUtils.OpenScreen(ChampionshipScreenState.ColorPreset, "ChampionshipPaint")
end

function Close()
  ChampionshipUtils.CloseScreen()
end


-- The upgrades of the player truck: what the player can afford is bought, then fitted.
function Open()
  ChampionshipUtils.OpenScreen(ChampionshipScreenState.Upgrades, "ChampionshipUpgrades")
end

function Close()
  ChampionshipUtils.CloseScreen()
end

-- Bought only when the balance covers the price; an owned upgrade costs nothing and is only fitted.
function BuyAndFit(sName)
  local iTruck = ChampionshipManager:GetCurrentTruck()
  local iPrice = ChampionshipManager:GetUpgradePrice(sName, iTruck)
  if iPrice == nil or iPrice < 0 then
    return
  end
  if iPrice > 0 then
    if ChampionshipManager:GetPlayerCredits() < iPrice then
      return
    end
    ChampionshipManager:BuyUpgrade(sName, iTruck)
  end
  ChampionshipManager:SelectUpgrade(sName, iTruck)
end

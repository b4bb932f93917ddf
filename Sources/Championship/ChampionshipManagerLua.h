#pragma once
// The Lua object "ChampionshipManager" through which the championship screen libraries reach the
// championship: a table whose metatable (its own "__index") holds one closure per method and whose
// "__object" is a light pointer to the running GwChampionshipInterface; GetMenuNode is a plain function of
// the table. Methods take typed arguments after self (numbers to integers, any value's truth to a boolean,
// strings, wide strings, a four-number table to a colour) and raise the Lua argument error naming the type
// expected on a mismatch, calling nothing. An Id, position, slot or truck out of range makes a query give
// nil and an action do nothing, reported once per method. The object checks neither prices nor ownership:
// the screens compare the balance with the price before they buy. Main thread, from Lua calls.

#include "Corvane/Math/Vector4.h"

#include <array>
#include <optional>
#include <string>

class GwChampionshipInterface;
struct lua_State;

class ChampionshipManagerLua
{
public:
    static constexpr int s_iMethodCount = 75;
    static constexpr int s_iTruckCount = 6;
    static constexpr int s_iCustomSlots = 3;
    using Statistics = std::array<int, 6>;

    // The global table "ChampionshipManager", made afresh with every method.
    static void Create(GwChampionshipInterface& oInterface);

    // A flat sound of the GUI at a volume, heard from 50 to 500.
    static void PlayGuiSound(const char* szPath, float fVolume);
    // The player's truck shown in the garage with its colour preset.
    static void PreviewPlayerTruck();

    // The truck shop: what an upgrade costs the player (-1 for a name no record has and for the one
    // equipped, 0 for one owned but not equipped), buying it (credits, owned flag, the engine and
    // all-trucks achievements) and fitting it to the stored set-up of its model.
    static int GetUpgradePrice(const std::string& sName, int iTruck);
    static void BuyUpgrade(const std::string& sName, int iTruck);
    static void SelectUpgrade(const std::string& sName, int iTruck);
    // The player's first truck: the only one owned, preset 0, the first championship's first race current
    // and launched.
    static void SetFirstTruck(GwChampionshipInterface& oInterface, int iTruck);
};

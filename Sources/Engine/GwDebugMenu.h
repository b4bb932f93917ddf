#pragma once
// The game's directory "Gritway" of the engine's developer menu, the callbacks the menu calls when it
// changes one of the engine object's developer toggles (m_oDebug), and the developer overlay the frame hook
// runs every frame: what the display toggles ask for and the one-shot actions. Everything reads the engine
// object through g_pGwGameEngine; main thread only.

class GwGameEngine;

class GwDebugMenu
{
public:
    // The directory, in menu order, every entry pointing at the engine object's toggles or at
    // g_bShowControlTypes. Added once, after the engine's own entries.
    static void AddEntries(GwGameEngine& oEngine);
    // The frame hook's developer overlay, its steps in order.
    static void DrawDebugOverlay(GwGameEngine& oEngine);

    // Change callbacks and the action.
    static void ApplySoundReverb();
    static void ApplySoundVolume();
    static void AddMoney();
    static void SaveNow();
    static void LoadNow();
    static void EndRace();
    // One callback per upgrade element and per characteristic, each knowing its own index.
    template <int k> static void ApplyUpgradeRank();
    template <int k> static void ApplyCharacteristic();
};

#pragma once
// The developer menu's variables: the engine object holds them as m_oDebug and the menu points straight at
// them. Some are read every frame by the truck, the player controller, the HUD and the front end; the
// one-shot actions are carried out and cleared by the engine object's developer overlay.

struct DebugToggles
{
    static constexpr int s_iUpgradeElements = 8;
    static constexpr int s_iCharacteristics = 6;

    bool m_bMotorGodMod = false;    // the truck's motor takes no collision damage
    bool m_bElementsGodMod = false; // body parts take no damage points
    bool m_bDamageAll = false;      // one shot: one damage step on every part of every race truck
    bool m_bKillAI = false;         // one shot: destroys the computer-driven trucks
    bool m_bRepairAll = false;      // one shot: repairs every race truck
    bool m_bDrawImpacts = false;    // the truck's developer displays
    bool m_bShowLife = false;
    bool m_bShowLifeElements = false;
    bool m_bInfinityBoost = false; // the player's boost never runs out
    bool m_bSoundReverb = true;    // the exterior reverb preset, or none
    bool m_bShowRanking = false;   // each race vehicle's rank over it
    bool m_bKillerMod = false;     // a truck hit by a local player's truck loses its motor
    bool m_bReverseEnabled = true; // the player controller's reverse runs only while set
    bool m_bShowActorCollide = false;
    bool m_bClearActorCollide = false;       // one shot: empties the collision log
    bool m_bRespawn = false;                 // one shot: respawns or teleports the local players' trucks
    int m_iActorCollideCount = 1;            // contacts the truck's collision log keeps
    float m_fActorCollideMinVelocity = 0.1f; // m/s: slower contacts are not logged
    bool m_bIsInDebug = false;               // the front end's truck selection moves between its pages freely
    int m_aUpgradeRanks[s_iUpgradeElements] =
        {}; // rank per upgrade element, in the race manager's slot order
    bool m_bShowCharacteristics = false;
    float m_aCharacteristics[s_iCharacteristics] = {}; // Speed, Handling, Acceleration, Braking, Engine
                                                       // Resistance, Suspension
    bool m_bSave = false;                              // one shot: saves the profile
    bool m_bLoad = false;                              // one shot: loads the profile
    bool m_bShowChampionshipRanking = false;
    bool m_bUnlockAll = false;      // while set every championship stays unlocked
    bool m_bAddMoney = false;       // one shot: a million credits
    float m_fMinimapOffsetX = 0.0f; // read by the HUD's minimap, written back when it resets a panel
    float m_fMinimapOffsetY = 0.0f;
    float m_fMinimapAngularOffset = 0.0f;
    bool m_bRecordPath = false;     // the local player's path recorder runs while set
    bool m_bRecordPathPrev = false; // the value of m_bRecordPath the overlay last acted on
    float m_fSoundVolume = 1.0f;    // volume of the audio driver's buses 1 to 4
};

/*
 * Builds the developer menu's network entries and applies the simulated connection faults. The
 * simulation entries edit fields of the manager given at registration, the others edit the shared
 * NetworkDebugValues. A change to a simulation value calls back into ApplyNetworkSimulation, which
 * finds the manager through the engine and has it apply its values.
 */
#include "Common/Racing/Network/NetworkDebugMenu.h"

#include "Common/Racing/Network/NetworkDebugValues.h"
#include "Common/Racing/Network/NetworkLog.h"
#include "Common/Racing/Network/RakNetNetworkManager.h"
#include "Corvane/Core/MenuDebug.h"
#include "Corvane/Game/GameEngine.h"

using Corvane::Core::MenuDebug;

namespace
{

// Gives null without an engine, without a manager or with a manager of another class, as
// dynamic_cast passes null through. The callbacks then do nothing.
RakNetNetworkManager* GetEngineManager()
{
    const Corvane::Game::GameEngine* pEngine = Corvane::Game::GameEngine::GetInstance();
    return pEngine != nullptr ? dynamic_cast<RakNetNetworkManager*>(pEngine->GetNetworkManager()) : nullptr;
}

} // namespace

// Called while the directory "Network" is open, so this one lands inside it; each OpenDirectory
// needs its CloseDirectory, or later entries end up in the wrong place.
void NetworkDebugMenu::AddErrorSimulation(RakNetNetworkManager& oManager)
{
    MenuDebug::OpenDirectory("Error Simulation");
    MenuDebug::AddFunc("Clear", &NetworkDebugMenu::ClearNetworkSimulation);
    // Loss is a fraction here, 0.25 for a quarter of the packets, while the thresholds below are
    // in percent.
    MenuDebug::AddFloat("PacketLoss", &oManager.m_fPacketLoss, 0.0f, 1.0f, 0.01f,
                        &NetworkDebugMenu::ApplyNetworkSimulation);
    MenuDebug::AddInt("Ping", &oManager.m_iExtraPing, 0, 10000, 10,
                      &NetworkDebugMenu::ApplyNetworkSimulation);
    MenuDebug::AddInt("PingRand", &oManager.m_iPingVariance, 0, 10000, 10,
                      &NetworkDebugMenu::ApplyNetworkSimulation);
    MenuDebug::AddInt("BitsLimit/Co", &oManager.m_iBandwidthLimit, 0, 1024000, 8000,
                      &NetworkDebugMenu::ApplyNetworkSimulation);
    MenuDebug::CloseDirectory();
}

void NetworkDebugMenu::AddEntries(RakNetNetworkManager& oManager)
{
    // On a second call the entries stay as they are, still pointing at the fields of the manager
    // that added them first.
    if (MenuDebug::Find("Network/Error Simulation") != nullptr)
    {
        return;
    }
    NetworkDebugValues& oValues = NetworkDebugValues::Get();
    MenuDebug::OpenDirectory("Network");
    MenuDebug::AddBool("Display NetState", &oValues.m_bDisplayNetState);
    AddErrorSimulation(oManager);
    // Each threshold's bounds are the values at registration: a later change moves no bound.
    MenuDebug::AddFloat("Low Packet Loss (Percent)", &oValues.m_fLowPacketLoss, 0.0f,
                        oValues.m_fMediumPacketLoss, 1.0f);
    // With the default thresholds 10, 25 and 50, the low one moves between 0 and 25 and this one
    // between 10 and 50.
    MenuDebug::AddFloat("Medium Packet Loss (Percent)", &oValues.m_fMediumPacketLoss,
                        oValues.m_fLowPacketLoss, oValues.m_fHighPacketLoss, 1.0f);
    MenuDebug::AddFloat("High Packet Loss (Percent)", &oValues.m_fHighPacketLoss, oValues.m_fHighPacketLoss,
                        100.0f, 1.0f);
    MenuDebug::AddBool("Display Bandwidth Restriction Infos", &oValues.m_bDisplayBandwidthRestrictionInfos);
    MenuDebug::AddFloat("Default Refresh Factor", &oValues.m_fDefaultRefreshFactor, 1.0f, 10.0f, 1.0f);
    MenuDebug::AddFloat("Over Refresh Factor", &oValues.m_fOverRefreshFactor, 1.0f, 10.0f, 1.0f);
    MenuDebug::CloseDirectory();
}

// The menu calls this without arguments, so the manager has to be looked up again at each change.
void NetworkDebugMenu::ApplyNetworkSimulation()
{
    if (RakNetNetworkManager* pManager = GetEngineManager())
    {
        pManager->ApplyNetworkSimulation();
        NetworkLog::Write("simulation loss %.2f ping %d+%d bits %d",
                          static_cast<double>(pManager->m_fPacketLoss), pManager->m_iExtraPing,
                          pManager->m_iPingVariance, pManager->m_iBandwidthLimit);
    }
}

void NetworkDebugMenu::ClearNetworkSimulation()
{
    if (RakNetNetworkManager* pManager = GetEngineManager())
    {
        pManager->ClearNetworkSimulation();
        NetworkLog::Write("simulation cleared");
    }
}

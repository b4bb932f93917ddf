#pragma once
// The world the computer-driver tests drive in: the vehicle world with an AI actor (the level's AI
// settings and the AI manager, started once the test has placed its trucks and paths), racing lines as
// level actors "AIPath1", ... and trucks that carry a virtual controller. The sample truck tops out at
// 130 km/h and faces world -Y; unless a test says otherwise the line runs straight ahead of it.

#include "Common/Racing/Ai/AiPilot.h"
#include "Common/Racing/Ai/RcAISettings.h"
#include "Common/Racing/Ai/RcAiMgr.h"
#include "Common/Racing/Controller/RcVirtualController.h"
#include "tests/Support/Racing/VehicleFixture.h"

#include <vector>

class AiDriverWorld : public VehicleWorld
{
protected:
    void SetUp() override;

    // A looped line of those world points, numbered after the lines already there.
    Corvane::GameServices::Actor& AddLine(const std::vector<Corvane::Math::Vector3>& vPoints);
    // A truck driven by a virtual controller, at vPosition, facing -Y.
    RcVehicle* AddAiTruck(const char* szName, const Corvane::Math::Vector3& vPosition);
    // Starts the AI actor: the manager builds its path set and a pilot for every truck.
    void StartManager();
    AiPilot& Pilot(int i = 0) const { return *m_pManager->GetPilot(i); }
    // The settings every pilot reads.
    RcAISettings& Settings() const { return *m_pSettings; }
    // Advances the engine clock by one frame without running any slot.
    static void Tick(int iFrames = 1);

    Corvane::GameServices::Actor* m_pAiActor = nullptr;
    RcAiMgr* m_pManager = nullptr;
    RcAISettings* m_pSettings = nullptr;
    int m_iLines = 0;
};

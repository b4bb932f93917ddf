/*
 * Puts an AI actor, racing lines and computer-driven trucks into the vehicle world's level. SetUp
 * adds the settings and the manager but does not start them; the test places lines and trucks
 * first, then calls StartManager.
 */
#include "tests/Support/Racing/AiDriverWorld.h"

#include "Common/Racing/Path/RcFastPathComp.h"
#include "Corvane/GameServices/Actor.h"
#include "tests/Support/ComponentProbe.h"

#include <string>

using namespace Corvane;
using Core::Testing::AddTo;
using Core::Testing::SetProperty;

void AiDriverWorld::SetUp()
{
    VehicleWorld::SetUp();
    m_pAiActor = m_pLevel->CreateActor("AI", nullptr);
    m_pSettings = AddTo<RcAISettings>(*m_pAiActor);
    m_pManager = AddTo<RcAiMgr>(*m_pAiActor);
}

GameServices::Actor& AiDriverWorld::AddLine(const std::vector<Math::Vector3>& vPoints)
{
    // The counter rises before use, so the first line is "AIPath1" and its points are the children
    // "AIPath1_0", "AIPath1_1" and so on, in driving order.
    const std::string sName = "AIPath" + std::to_string(++m_iLines);
    GameServices::Actor* pLine = m_pLevel->CreateActor(Core::StringId(sName), nullptr);
    SetProperty<bool>(*AddTo<RcFastPathComp>(*pLine), "Loop", true);
    for (std::size_t i = 0; i < vPoints.size(); ++i)
    {
        GameServices::Actor* pPoint =
            m_pLevel->CreateActor(Core::StringId(sName + "_" + std::to_string(i)), pLine);
        pPoint->SetPos(vPoints[i]);
    }
    return *pLine;
}

RcVehicle* AiDriverWorld::AddAiTruck(const char* szName, const Math::Vector3& vPosition)
{
    VehicleRecipe oRecipe;
    oRecipe.pfnAddVehicle = [](GameServices::Actor& oActor) -> RcVehicle*
    {
        // The controller goes on first, so it is already there when the vehicle is added.
        AddTo<RcVirtualController>(oActor);
        return AddTo<RcVehicle>(oActor);
    };
    return AddVehicle(szName, vPosition, oRecipe);
}

void AiDriverWorld::StartManager()
{
    ASSERT_EQ(m_pLevel->CatchUp(*m_pAiActor), 0);
}

void AiDriverWorld::Tick(int iFrames)
{
    for (int i = 0; i < iFrames; ++i)
    {
        BeginFrame();
    }
}

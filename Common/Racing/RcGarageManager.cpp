/*
 * Creates the garage's orbit camera mode with the component, puts it on camera 0 in Start and
 * takes it off again in Stop. The orbit members have no fields here: their getters and setters
 * pass through to the mode, which holds the values. The mode may be null, so each method that uses
 * it checks first.
 */
#include "Common/Racing/RcGarageManager.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"

#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameEngine.h"

#include <new>

using namespace Corvane;

// Making the mode this early gives the orbit members a place to store their values before Start
// runs. The nothrow new yields null when the allocation fails, and the component then works
// without an orbit camera.
RcGarageManager::RcGarageManager(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc), m_pOrbitMode(new (std::nothrow) RcOrbitCameraMode())
{
}

RcGarageManager::~RcGarageManager() = default;

int RcGarageManager::Start(Game::GameContext& /*oContext*/)
{
    QelCamera* pCamera = QelGameEngine::GetCamera(0);
    if (!m_pOrbitMode)
    {
        return 0;
    }
    // The bodies are made even when there is no camera 0, and Stop destroys them under the same
    // condition, so the two calls stay paired.
    m_pOrbitMode->CreateBodies();
    if (pCamera)
    {
        // The camera receives a plain pointer; the manager's unique_ptr remains the owner, which
        // is why Stop has to take the mode off the camera.
        pCamera->AddMode(m_pOrbitMode.get());
        pCamera->EnterMode(m_pOrbitMode.get());
    }
    return 0;
}

int RcGarageManager::Stop(Game::GameContext& /*oContext*/)
{
    if (!m_pOrbitMode)
    {
        return 0;
    }
    m_pOrbitMode->DestroyBodies();
    if (QelCamera* pCamera = QelGameEngine::GetCamera(0))
    {
        // Removal goes by the mode's name, not by the pointer given to AddMode, so the name must
        // not change between Start and Stop.
        pCamera->RemoveMode(m_pOrbitMode->GetName());
    }
    return 0;
}

void RcGarageManager::AddMembers(Core::MemberMap* pMap)
{
    // These three go through accessors because their values live in the orbit mode; "Hud" below is
    // the manager's own field and is bound directly.
    pMap->Add(Core::MakeGenericMember<float>("Orbit Max Distance", &RcGarageManager::GetOrbitMaxDistance,
                                             &RcGarageManager::SetOrbitMaxDistance));
    pMap->Add(Core::MakeGenericMember<float>("Orbit Start Target Height",
                                             &RcGarageManager::GetOrbitStartTargetHeight,
                                             &RcGarageManager::SetOrbitStartTargetHeight));
    pMap->Add(Core::MakeGenericMember<Math::Vector3>("Orbit Start Position",
                                                     &RcGarageManager::GetOrbitStartPosition,
                                                     &RcGarageManager::SetOrbitStartPosition));
    pMap->Add(new Core::FieldMember<Core::EntityProperty>("Hud", &RcGarageManager::m_Hud));
}

float RcGarageManager::GetOrbitMaxDistance() const
{
    return m_pOrbitMode ? m_pOrbitMode->GetMaxDistance() : 0.0f;
}

void RcGarageManager::SetOrbitMaxDistance(const float& fDistance)
{
    if (m_pOrbitMode)
    {
        m_pOrbitMode->SetMaxDistance(fDistance);
    }
}

float RcGarageManager::GetOrbitStartTargetHeight() const
{
    return m_pOrbitMode ? m_pOrbitMode->GetTargetHeight() : 0.0f;
}

void RcGarageManager::SetOrbitStartTargetHeight(const float& fHeight)
{
    if (m_pOrbitMode)
    {
        m_pOrbitMode->SetTargetHeight(fHeight);
    }
}

Math::Vector3 RcGarageManager::GetOrbitStartPosition() const
{
    // Without a mode this is a default vector, the counterpart of the 0 the two float getters
    // return.
    return m_pOrbitMode ? m_pOrbitMode->GetStartPosition() : Math::Vector3();
}

void RcGarageManager::SetOrbitStartPosition(const Math::Vector3& vPosition)
{
    if (m_pOrbitMode)
    {
        m_pOrbitMode->SetStartPosition(vPosition);
    }
}

#pragma once
// The 3D scene behind the front-end screens: the garage trucks and the orbit camera. One per menu
// level, owned by its actor; runs in no frame slot. The orbit properties live in the orbit camera
// mode it owns.

#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Vector3.h"
#include "Sources/Garage/GwOrbitCameraMode.h"

#include <memory>

class GwGarage : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(GwGarage, Corvane::GameServices::Component);

public:
    GwGarage(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    float GetOrbitMaxDistance() const { return m_pOrbitMode->GetMaxDistance(); }
    void SetOrbitMaxDistance(float fDistance) { m_pOrbitMode->SetMaxDistance(fDistance); }
    float GetOrbitStartTargetHeight() const { return m_pOrbitMode->GetTargetHeight(); }
    void SetOrbitStartTargetHeight(float fHeight) { m_pOrbitMode->SetTargetHeight(fHeight); }
    Corvane::Math::Vector3 GetOrbitStartPosition() const { return m_pOrbitMode->GetStartPosition(); }
    void SetOrbitStartPosition(const Corvane::Math::Vector3& vPosition)
    {
        m_pOrbitMode->SetStartPosition(vPosition);
    }

private:
    std::unique_ptr<GwOrbitCameraMode> m_pOrbitMode;
};

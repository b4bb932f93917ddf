#pragma once
// An editor box linked to a tuning truck: it reads, places and draws the joint frame and limits of
// one body part, to fit the body-part tables. Owned by its actor; runs in no frame slot.

#include "Corvane/Core/EntityProperty.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Vector2.h"
#include "Corvane/Math/Vector3.h"

class GwTunningBox : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(GwTunningBox, Corvane::GameServices::Component);

public:
    GwTunningBox(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

private:
    Corvane::Core::EntityProperty m_oTruck; // the actor whose tuning truck the box works on
    Corvane::Math::Vector3 m_vSize = Corvane::Math::V_VECTOR3_1; // full box size
    bool m_bTunningBox = true;
    bool m_bCenterToMesh = false;
    bool m_bDefinedPositionAndSize = false;
    bool m_bShowSwing1Angle = false;
    Corvane::Math::Vector2 m_vSwing1Angle{0.0f, 0.0f}; // degrees: minimum, maximum
    bool m_bShowSwing2Angle = false;
    Corvane::Math::Vector2 m_vSwing2Angle{0.0f, 0.0f}; // degrees: minimum, maximum
    bool m_bShowTwistAngle = false;
    Corvane::Math::Vector2 m_vTwistAngle{0.0f, 0.0f}; // degrees: minimum, maximum
};

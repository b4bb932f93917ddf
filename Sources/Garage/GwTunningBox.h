#pragma once
// An editor box linked to a tuning truck: it reads, places and draws the joint frame and limits of the
// truck's current body part, to fit the body-part tables: either the box against the part's mesh with the
// numbers the table needs, or the part's anchor with its swing and twist limits. Owned by its actor; its
// PostUpdate places and draws it every frame.

#include "Corvane/Core/EntityProperty.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Vector2.h"
#include "Corvane/Math/Vector3.h"

class GwTunningTruck;

class GwTunningBox : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(GwTunningBox, Corvane::GameServices::Component);

public:
    GwTunningBox(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    int PostUpdate(Corvane::Game::GameContext& oContext) override;

    // The tuning truck of the linked actor; null without one.
    GwTunningTruck* GetTruck() const;

private:
    void FollowPart(const GwTunningTruck& oTruck, const Corvane::Math::Matrix34& oMesh);
    void DrawAnchor(const Corvane::Math::Matrix34& oDummy) const;
    void DrawMeshFrame(const Corvane::Math::Matrix34& oMesh, const Corvane::Math::Matrix34& oWorld) const;
    void DrawBox() const;

    Corvane::Core::EntityProperty m_oTruck; // the actor whose tuning truck the box works on
    Corvane::Math::Vector3 m_vSize = Corvane::Math::V_VECTOR3_1; // m: full box size
    bool m_bTunningBox = true; // the box against the mesh; otherwise the anchor and its limits
    bool m_bCenterToMesh = false;
    bool m_bDefinedPositionAndSize = false; // read again from the part's joint every frame
    bool m_bShowSwing1Angle = false;
    Corvane::Math::Vector2 m_vSwing1Angle{0.0f, 0.0f}; // degrees: minimum, maximum
    bool m_bShowSwing2Angle = false;
    Corvane::Math::Vector2 m_vSwing2Angle{0.0f, 0.0f}; // degrees: minimum, maximum
    bool m_bShowTwistAngle = false;
    Corvane::Math::Vector2 m_vTwistAngle{0.0f, 0.0f}; // degrees: minimum, maximum
};

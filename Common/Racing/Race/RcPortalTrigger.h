#pragma once
// The trigger of a gate: a rectangle spanned by the gate actor's local X and Z axes (half-width and
// half-height from its world scale) that answers whether a vehicle's move since its last frame passed
// through it, and in which direction: code 1 along the gate's normal, 4 against it, 0 for none. On the gate
// actor beside its RcPortalAction, owned by it; the engine's trigger test offers it the moving actors
// after the physics step.

#include "Corvane/Core/GenericStringEnum.h"
#include "Corvane/GameServices/TriggerBase.h"
#include "Corvane/Math/Vector3.h"

class RcPortalTrigger : public Corvane::GameServices::TriggerBase
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcPortalTrigger, Corvane::GameServices::TriggerBase);

public:
    static constexpr int s_iNoCrossing = 0;
    static constexpr int s_iCrossingNormal = 1;
    static constexpr int s_iCrossingReverse = 4;

    RcPortalTrigger(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // Outside the editor, builds the rectangle where the gate stands now; in the editor the normal is the
    // actor's world Y axis until a gizmo builds it. 0.
    int Start(Corvane::Game::GameContext& oContext) override;
    // The direction cone in front of the gate (the rectangle rebuilt first), then the trigger's own box.
    void DrawGizmo(Corvane::Game::GameContext& oContext) override;
    // The crossing code of the actor's vehicle from its previous position to where it is now.
    int TestActor(Corvane::GameServices::Actor& oActor) override;

    // The direction of the last passage (PortalSide Normal or Reverse; None before any).
    int GetLastSide() const { return m_iLastSide; }
    const Corvane::Math::Vector3& GetNormal() const { return m_vNormal; }

private:
    void BuildRectangle();
    // Whether the segment from vFrom to vTo goes through the rectangle from the normal's side (or the
    // plane) to strictly behind it.
    bool Crosses(const Corvane::Math::Vector3& vFrom, const Corvane::Math::Vector3& vTo) const;

    Corvane::Core::GenericStringEnum m_oType; // PortalOrientation: how the gate's rectangle stands
    Corvane::Core::GenericStringEnum m_oSide; // PortalSide: the crossing directions reported; None: off
    int m_iLastSide;
    Corvane::Math::Vector3 m_vCornerO; // world: the rectangle's origin corner
    Corvane::Math::Vector3 m_vCornerP; // world: the opposite corner
    Corvane::Math::Vector3 m_vEdgeB;
    Corvane::Math::Vector3 m_vEdgeA;
    Corvane::Math::Vector3 m_vNormal; // unit; zero for a gate of no size
};

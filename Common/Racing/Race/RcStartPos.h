#pragma once
// One place of a start grid, ordered by its "Id"; in the editor it keeps itself on the ground while it is
// moved and draws its box. On a child of the start-grid actor, owned by it; runs in PostManage and in the
// gizmo pass, both only in the editor.

#include "Corvane/GameServices/Component.h"

class RcStartPos : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcStartPos, Corvane::GameServices::Component);

public:
    RcStartPos(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // Asks for the post-manage slot and the gizmo pass.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // In the editor with "Ground Snap" on: the ground snap of a moved marker. 0.
    int PostManage(Corvane::Game::GameContext& oContext) override;
    // A truck-sized box along the position's axes, its heading and its "Id" above it.
    void DrawGizmo(Corvane::Game::GameContext& oContext) override;

    int GetId() const { return m_iId; }

private:
    int m_iId = 1;             // orders the start positions, smallest first
    bool m_bGroundSnap = true; // editor: keep the marker on the ground
};

/*
 * Marks one start place and carries the number by which RcStartRace sorts it. PostObjectInit
 * registers two callbacks: PostManage passes the owner to the ground snap, and DrawGizmo draws the
 * place from the owner's current world matrix. No pose is stored here, so moving the actor moves
 * both the place and its drawing.
 */
#include "Common/Racing/Race/RcStartPos.h"

#include "Common/Racing/Helpers/RcMemberCreators.h"
#include "Common/Racing/Helpers/SceneHelpers.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/GizmoManager.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Graphics/RenderUtilsInterface.h"

using namespace Corvane;
using Corvane::Math::Vector3;

namespace
{

// Half sizes: the full box measures 2.6 by 5 by 1.5 m.
const Vector3 GRID_PLACE_HALF_EXTENTS(1.3f, 2.5f, 0.75f); // a truck's place, along the position's axes
// Slightly more than the box's half height of 0.75, so the number is not drawn inside it.
constexpr float ID_HEIGHT = 0.8f;                         // m above the position along its Z axis
constexpr Graphics::Color32 GRID_PLACE_COLOR(0, 128, 255, 160);
const Math::Color ID_COLOR(1.0f, 1.0f, 1.0f);

} // namespace

RcStartPos::RcStartPos(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

void RcStartPos::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<int>("Id", &RcStartPos::m_iId));
    pMap->Add(MakeGroundSnapMember(&RcStartPos::m_bGroundSnap));
}

int RcStartPos::PostObjectInit(Game::GameContext& /*oContext*/)
{
    RegisterCallback(GameServices::E_CALLBACK_DRAW_GIZMO);
    RegisterCallback(GameServices::E_CALLBACK_POST_MANAGE);
    return 0;
}

int RcStartPos::PostManage(Game::GameContext& oContext)
{
    // The callback is registered in every mode, so this test is what keeps the snap out of a
    // running race.
    if (oContext.IsEditorMode() && m_bGroundSnap)
    {
        SnapMovedActorToGround(GetOwner());
    }
    return 0;
}

// The box, then lines from the position along its heading (-Y, the way a truck faces) and its up axis.
void RcStartPos::DrawGizmo(Game::GameContext& /*oContext*/)
{
    const Math::Matrix34 oPose = GetOwner().GetWorldMatrix();
    const Vector3 vPosition = oPose.GetTranslation();
    GameServices::GizmoManager::AddBox(oPose, GRID_PLACE_HALF_EXTENTS, GRID_PLACE_COLOR);
    Graphics::RenderUtilsInterface::Begin(Graphics::RenderUtilsInterface::E_PRIMITIVE_LINES);
    Graphics::RenderUtilsInterface::AddVertex(vPosition, GRID_PLACE_COLOR);
    // Twice the half length makes a 5 m line, long enough to show beyond the box.
    Graphics::RenderUtilsInterface::AddVertex(
        vPosition - oPose.GetAxisY() * (2.0f * GRID_PLACE_HALF_EXTENTS.y), GRID_PLACE_COLOR);
    // Line primitives take their vertices in pairs, so the second line needs the position again.
    Graphics::RenderUtilsInterface::AddVertex(vPosition, GRID_PLACE_COLOR);
    Graphics::RenderUtilsInterface::AddVertex(
        vPosition + oPose.GetAxisZ() * (2.0f * GRID_PLACE_HALF_EXTENTS.z), GRID_PLACE_COLOR);
    Graphics::RenderUtilsInterface::End();
    Graphics::RenderUtils::Printf3D(vPosition + oPose.GetAxisZ() * ID_HEIGHT, ID_COLOR, "%d", m_iId);
}

/*
 * Shows a path actor's children as a line strip. PostObjectInit asks for the per-frame Manage call
 * and puts the shared switch in the debug menu; Manage then draws when either that switch or the
 * path's own flag is on. The children are read afresh at each draw, so adding or moving a point
 * needs no call here.
 */
#include "Common/Racing/Path/RcFastPathComp.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/MenuDebug.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/Color32.h"
#include "Corvane/Graphics/RenderUtilsInterface.h"

using namespace Corvane;

namespace
{

constexpr Graphics::Color32 PATH_COLOR(255, 255, 0, 192); // yellow, three quarters opaque
constexpr const char* DRAW_AI_PATHS_ENTRY = "Pathfind/Racing/Draw AI paths";

} // namespace

bool RcFastPathComp::s_bDrawAiPaths = false;

RcFastPathComp::RcFastPathComp(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

void RcFastPathComp::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<bool>("Loop", &RcFastPathComp::m_bLoop));
    pMap->Add(new Core::FieldMember<bool>("Debug draw", &RcFastPathComp::m_bDebugDraw));
}

int RcFastPathComp::PostObjectInit(Game::GameContext& /*oContext*/)
{
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    // The first path adds the entry; the engine empties the menu when it shuts down, so a path of a later
    // run in the same process adds it again.
    if (!Core::MenuDebug::Find(DRAW_AI_PATHS_ENTRY))
    {
        Core::MenuDebug::OpenDirectory("Pathfind");
        Core::MenuDebug::OpenDirectory("Racing");
        // The menu is given the address of a static, which outlives the path that happened to add
        // the entry.
        Core::MenuDebug::AddBool("Draw AI paths", &s_bDrawAiPaths);
        Core::MenuDebug::CloseDirectory();
        Core::MenuDebug::CloseDirectory();
    }
    return 0;
}

int RcFastPathComp::Manage(Game::GameContext& /*oContext*/)
{
    if (!m_bDebugDraw && !s_bDrawAiPaths)
    {
        return 0;
    }
    const auto& vPoints = GetOwner().GetChildren();
    Graphics::RenderUtilsInterface::Begin(Graphics::RenderUtilsInterface::E_PRIMITIVE_LINE_STRIP);
    for (const auto& pPoint : vPoints)
    {
        Graphics::RenderUtilsInterface::AddVertex(pPoint->GetWorldPos(), PATH_COLOR);
    }
    // Closing repeats the first point: children A, B, C give the strip A, B, C, A. The empty test
    // guards front(), which is undefined on an empty list.
    if (m_bLoop && !vPoints.empty())
    {
        Graphics::RenderUtilsInterface::AddVertex(vPoints.front()->GetWorldPos(), PATH_COLOR);
    }
    Graphics::RenderUtilsInterface::End();
    return 0;
}

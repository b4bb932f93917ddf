/*
 * Checks, numbers and switches the gates and fences of one race, and draws them in the editor.
 * PrepareCheckPoints goes through Validate first, since its loop uses the gate references without
 * null tests; ActivateFences and the drawing work on unvalidated lists and skip references that do
 * not resolve. Both switching methods start the listed actors and then have StopOthers stop the
 * level's remaining running ones of the same component type, so gates and fences of the level's
 * other races do not stay running beside this race's.
 */
#include "Common/Racing/Race/RcRacePath.h"

#include "Common/Racing/Path/RcActorPath.h"
#include "Common/Racing/Path/RcFastPathComp.h"
#include "Common/Racing/Race/RcMultiPath.h"
#include "Common/Racing/Race/RcPortalAction.h"
#include "Common/Racing/Race/RcStartRace.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/GizmoManager.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Qel/QelGameContext.h"

using namespace Corvane;
using Corvane::GameServices::Actor;
using Corvane::Math::Vector3;

namespace
{

constexpr float CHAIN_CONE_ANGLE = 0.0785398f; // a thin cone from each gate to the next
constexpr int CHAIN_CONE_DETAIL = 3;
constexpr float GATE_NUMBER_HEIGHT = 2.0f; // m above the gate
const Math::Color GATE_NUMBER_COLOR(1.0f, 1.0f, 0.0f);
const Math::Color POINT_NAME_COLOR(0.7f, 0.7f, 1.0f);

// An empty list passes, so a race without computer paths or fences can still be valid.
template <class T> bool AllResolve(const GameServices::ComponentRefVector<T>& oList)
{
    for (std::size_t i = 0; i < oList.GetCount(); ++i)
    {
        if (!oList.Get(i))
        {
            return false;
        }
    }
    return true;
}

// Compares owning actors, not components, and passes over unresolved entries.
template <class T> bool IsListed(const GameServices::ComponentRefVector<T>& oList, const Actor& oActor)
{
    for (std::size_t i = 0; i < oList.GetCount(); ++i)
    {
        const T* pListed = oList.Get(i);
        if (pListed && &pListed->GetOwner() == &oActor)
        {
            return true;
        }
    }
    return false;
}

} // namespace

RcRacePath::RcRacePath(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

void RcRacePath::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<Core::EntityPropertyVector>("CheckPoints", &RcRacePath::m_oCheckPoints));
    pMap->Add(new Core::FieldMember<Core::EntityPropertyVector>("AiPaths", &RcRacePath::m_oAiPaths));
    pMap->Add(new Core::FieldMember<Core::EntityProperty>("Paths", &RcRacePath::m_oPaths));
    pMap->Add(new Core::FieldMember<Core::EntityPropertyVector>("Feinces", &RcRacePath::m_oFeinces));
    pMap->Add(new Core::FieldMember<Core::EntityProperty>("StartActors", &RcRacePath::m_oStartActors));
    pMap->Add(new Core::FieldMember<Graphics::TextureResource>("Map", &RcRacePath::m_oMap));
    pMap->Add(new Core::FieldMember<Math::Vector2>("MapOffset", &RcRacePath::m_vMapOffset));
    pMap->Add(new Core::FieldMember<float>("MapAngularOffset", &RcRacePath::m_fMapAngularOffset));
}

// Null while the reference does not resolve, even after a successful Validate, which does not test
// this one.
RcMultiPath* RcRacePath::GetMultiPath() const
{
    return m_oPaths.Get();
}

// Can be null in the editor even when Validate succeeds, because the grid is only required outside
// it.
RcStartRace* RcRacePath::GetStartRace() const
{
    return m_oStartActors.Get();
}

int RcRacePath::PostObjectInit(Game::GameContext& /*oContext*/)
{
    RegisterCallback(GameServices::E_CALLBACK_DRAW_GIZMO);
    return 0;
}

int RcRacePath::Validate()
{
    // Each group's result is kept in its own variable, so a bad gate list does not keep the paths
    // and the grid from being tested and reported. Joining the calls with && would stop at the
    // first failure.
    const bool bGates = CV_TEST(AreGatesValid());
    const bool bPaths = CV_TEST(AllResolve(m_oAiPaths)) && CV_TEST(AllResolve(m_oFeinces));
    const bool bEditor = QelGameContext::GetInstance().IsEditorMode();
    // In the editor the grid test is not even evaluated, so a race path still without a grid
    // causes no report there.
    const bool bGrid = bEditor || CV_TEST(m_oStartActors.Get() != nullptr);
    return bGates && bPaths && bGrid ? CV_OK : CV_E_FAILED;
}

bool RcRacePath::AreGatesValid() const
{
    const std::size_t uCount = m_oCheckPoints.GetCount();
    if (uCount == 0)
    {
        return true;
    }
    // The limit counts the start line too, 16 + 1 = 17 gates. Resolving is tested here because the
    // lines below dereference the first and last gate.
    if (uCount > static_cast<std::size_t>(s_iMaxGatesAfterStart) + 1 || !AllResolve(m_oCheckPoints))
    {
        return false;
    }
    // A gate listed twice would be numbered twice in PrepareCheckPoints and keep only the later
    // number.
    for (std::size_t i = 0; i < uCount; ++i)
    {
        for (std::size_t j = i + 1; j < uCount; ++j)
        {
            if (m_oCheckPoints.Get(i) == m_oCheckPoints.Get(j))
            {
                return false;
            }
        }
    }
    // With a single gate, first and last are the same one, which cannot be both a start line and a
    // checkpoint or end line; a list that is not empty therefore needs at least two gates.
    const PortalType::Type eLast = m_oCheckPoints.Get(uCount - 1)->GetPortalType();
    return m_oCheckPoints.Get(0)->GetPortalType() == PortalType::START_LINE &&
           (eLast == PortalType::CHECK_POINT || eLast == PortalType::END_LINE);
}

int RcRacePath::PrepareCheckPoints()
{
    if (Validate() != CV_OK)
    {
        return -1;
    }
    for (std::size_t i = 0; i < m_oCheckPoints.GetCount(); ++i)
    {
        RcPortalAction* pGate = m_oCheckPoints.Get(i);
        // The ID is one less than the list index: with five gates, indices 0 to 4 get -1 to 3, and
        // the method returns 4. It is set before Start, so a gate being started already has its
        // number.
        pGate->SetID(static_cast<int>(i) - 1);
        if (!pGate->GetOwner().IsRunning())
        {
            pGate->GetOwner().Start();
        }
    }
    StopOthers(m_oCheckPoints);
    return static_cast<int>(m_oCheckPoints.GetCount()) - 1;
}

// A fence marked inactive in the level is made active, so that a restart of the level's actors keeps it.
void RcRacePath::ActivateFences()
{
    for (std::size_t i = 0; i < m_oFeinces.GetCount(); ++i)
    {
        RcActorPath* pFence = m_oFeinces.Get(i);
        if (!pFence)
        {
            continue;
        }
        Actor& oFence = pFence->GetOwner();
        // A running fence that is still marked inactive goes through this too, not just a stopped
        // one.
        if (!oFence.IsRunning() || oFence.IsInactive())
        {
            oFence.SetInactive(false);
            oFence.Start();
        }
    }
    StopOthers(m_oFeinces);
}

// Limited to the race path's own level, so running actors of another level are left alone. An
// actor stays running if any T it owns is listed.
template <class T> void RcRacePath::StopOthers(const GameServices::ComponentRefVector<T>& oListed) const
{
    const GameServices::Level* pLevel = GetOwner().GetLevel();
    for (Actor* pActor : Actor::s_lActors)
    {
        if (pActor->GetLevel() == pLevel && pActor->IsRunning() && pActor->GetComponent<T>() &&
            !IsListed(oListed, *pActor))
        {
            pActor->Stop();
        }
    }
}

void RcRacePath::DrawGizmo(Game::GameContext& /*oContext*/)
{
    // The minimum of two gates also protects DrawGateChain, which subtracts one from the count and
    // divides by it.
    if (!GetOwner().IsSelected() || m_oCheckPoints.GetCount() < 2)
    {
        return;
    }
    DrawGateChain();
    for (std::size_t i = 0; i < m_oFeinces.GetCount(); ++i)
    {
        if (const RcActorPath* pFence = m_oFeinces.Get(i))
        {
            DrawPointNames(pFence->GetOwner());
        }
    }
    for (std::size_t i = 0; i < m_oAiPaths.GetCount(); ++i)
    {
        if (const RcFastPathComp* pPath = m_oAiPaths.Get(i))
        {
            DrawPointNames(pPath->GetOwner());
        }
    }
    if (const RcMultiPath* pMultiPath = m_oPaths.Get())
    {
        DrawPointNames(pMultiPath->GetOwner());
    }
    if (const RcStartRace* pGrid = m_oStartActors.Get())
    {
        DrawPointNames(pGrid->GetOwner());
    }
}

// A cone from each gate to the next with the gate's number over it, and back to the start on a circuit.
void RcRacePath::DrawGateChain() const
{
    const std::size_t uCount = m_oCheckPoints.GetCount();
    const RcPortalAction* pLast = m_oCheckPoints.Get(uCount - 1);
    const bool bCircuit = pLast && pLast->GetPortalType() == PortalType::CHECK_POINT;
    for (std::size_t i = 0; i < uCount; ++i)
    {
        const RcPortalAction* pGate = m_oCheckPoints.Get(i);
        // The index wraps: with four gates, the last one (3) gets gate 0 as its next, which is
        // used on a circuit alone.
        const RcPortalAction* pNext = m_oCheckPoints.Get((i + 1) % uCount);
        if (!pGate)
        {
            continue;
        }
        const Vector3 vFrom = pGate->GetOwner().GetWorldPos();
        // Shows the list index, so the start line reads 0 and each number is one above the ID that
        // PrepareCheckPoints assigns.
        Graphics::RenderUtils::Printf3D(vFrom + Vector3(0.0f, 0.0f, GATE_NUMBER_HEIGHT), GATE_NUMBER_COLOR,
                                        "%d", static_cast<int>(i));
        // The number is already drawn at this point, so the end line of a point-to-point track, or
        // a gate before an unresolved one, still shows it without a cone.
        if (!pNext || (i + 1 == uCount && !bCircuit))
        {
            continue;
        }
        const Vector3 vToNext = pNext->GetOwner().GetWorldPos() - vFrom;
        GameServices::GizmoManager::AddCone(vFrom, vToNext.GetNormalized(), CHAIN_CONE_ANGLE,
                                            vToNext.Length(), Graphics::O_TRANSPARENT_GREEN,
                                            CHAIN_CONE_DETAIL, CHAIN_CONE_DETAIL);
    }
}

// Labels the actor's direct children, at their world positions; deeper descendants are not
// visited.
void RcRacePath::DrawPointNames(const Actor& oActor) const
{
    for (const auto& pChild : oActor.GetChildren())
    {
        Graphics::RenderUtils::Printf3D(pChild->GetWorldPos(), POINT_NAME_COLOR, "%s",
                                        pChild->GetName().c_str());
    }
}

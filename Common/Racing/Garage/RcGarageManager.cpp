/*
 * Runs a garage scene: it gives camera 0 two modes, keeps the showroom item nearest to the view
 * selected, and plays that item's camera shot on a pad event. Start collects the items of the
 * actor's tree as ids, which are turned back into actors at each use. Manage then works in a fixed
 * order, where a playing item holds up everything else, followed by the camera toggle, the choice
 * of the nearest item and the select event. Other components reach the manager through a static
 * pointer that is set in Start.
 */
#include "Common/Racing/Garage/RcGarageManager.h"

#include "Common/Racing/Garage/RcHUDShowroom.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/Game/Renderer.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/HudItemContainer.h"
#include "Corvane/Qel/QelCamAnim.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameEngine.h"

#include <limits>
#include <new>

using namespace Corvane;

namespace
{

constexpr int EVENT_DEVICE = 4; // every local pad

bool IsEventOn(int iEvent)
{
    return Input::InputManager::GetInstance().GetEventState(iEvent, EVENT_DEVICE) != 0;
}

} // namespace

RcGarageManager* RcGarageManager::s_pInstance = nullptr;

// The modes are allocated without throwing, so either may be null when memory runs out; the rest
// of the class tests for that before calling into them.
RcGarageManager::RcGarageManager(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc), m_pGarageMode(new (std::nothrow) RcGarageCameraMode()),
      m_pOrbitMode(new (std::nothrow) RcOrbitCameraMode())
{
}

RcGarageManager::~RcGarageManager()
{
    // Only the manager's own registration is cleared: if another one has started since, the
    // pointer is already that one's and must survive.
    if (s_pInstance == this)
    {
        s_pInstance = nullptr;
    }
}

int RcGarageManager::Start(Game::GameContext& /*oContext*/)
{
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    s_pInstance = this;
    if (m_pOrbitMode)
    {
        m_pOrbitMode->CreateBodies();
    }
    if (QelCamera* pCamera = QelGameEngine::GetCamera(0))
    {
        if (m_pGarageMode)
        {
            pCamera->AddMode(m_pGarageMode.get());
        }
        if (m_pOrbitMode)
        {
            pCamera->AddMode(m_pOrbitMode.get());
            // Both modes are added but only the orbit is entered, so the scene opens in it.
            pCamera->EnterMode(m_pOrbitMode.get());
        }
    }
    CollectHudItems(GetOwner());
    return 0;
}

int RcGarageManager::Stop(Game::GameContext& /*oContext*/)
{
    if (s_pInstance == this)
    {
        s_pInstance = nullptr;
    }
    if (m_pOrbitMode)
    {
        // The bodies made in Start go first, before the early return for a missing camera.
        m_pOrbitMode->DestroyBodies();
    }
    QelCamera* pCamera = QelGameEngine::GetCamera(0);
    if (!pCamera)
    {
        return 0;
    }
    if (m_pGarageMode)
    {
        // The camera was given plain pointers to modes that belong to this manager, so they have
        // to leave the camera before the manager goes away.
        pCamera->RemoveMode(m_pGarageMode->GetName());
    }
    if (m_pOrbitMode)
    {
        pCamera->RemoveMode(m_pOrbitMode->GetName());
    }
    return 0;
}

int RcGarageManager::Manage(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode() || ManagePlayingItem())
    {
        return 0;
    }
    // A result other than 0 from the level's script ends the frame here and is passed on to the
    // caller.
    if (const int iResult = ToggleCamera())
    {
        return iResult;
    }
    const Game::ViewContext* pView = oContext.GetRenderer()->GetViewContext(0);
    // Without a view, distances are measured from the world origin.
    SelectNearestItem(pView ? pView->m_vPosition : Math::Vector3());
    return SelectItem();
}

bool RcGarageManager::ManagePlayingItem()
{
    GameServices::Actor* pSelected = GetSelectedItem();
    RcHUDShowroom* pItem = GetItem(pSelected);
    if (!pItem || !pItem->IsPlaying())
    {
        return false;
    }
    if (IsEventOn(s_iCancelEvent))
    {
        if (QelCamAnim* pAnimation = pItem->GetCamAnim())
        {
            // The item remains selected after a cancel, so it returns to the highlighted state
            // rather than the normal one.
            pAnimation->StopAnim();
            RcHUDShowroom::RaiseHudStateHighlighted(*pSelected);
            pItem->OnCamAnimEnd();
        }
    }
    // The frame of the cancel still counts as playing, so the toggle and select events are not
    // looked at until the next frame.
    return true;
}

int RcGarageManager::ToggleCamera()
{
    QelCamera* pCamera = QelGameEngine::GetCamera(0);
    if (!pCamera || !IsEventOn(s_iToggleEvent))
    {
        return 0;
    }
    QelCameraMode* pMode = pCamera->GetCurrentMode();
    // The first test matters when there is no current mode and the orbit mode could not be
    // allocated: both pointers would be null and compare equal.
    if (pMode && pMode == m_pOrbitMode.get())
    {
        pCamera->ExitMode(pMode);
        // Leaving the orbit hands over to the level's script, whereas a press in any other mode,
        // or in none, leads back to the orbit.
        return RunLevelLine("Level.PlayQelCamAnim()");
    }
    if (pMode)
    {
        pCamera->ExitMode(pMode);
    }
    pCamera->EnterMode(m_pOrbitMode.get());
    return 0;
}

void RcGarageManager::SelectNearestItem(const Math::Vector3& vEye)
{
    GameServices::Actor* pNearest = nullptr;
    float fBest = std::numeric_limits<float>::infinity();
    for (const std::uint32_t uItem : m_vHudItems)
    {
        GameServices::Actor* pActor = GameServices::ObjectFactory::GetActorByUID(uItem);
        // An actor that is gone gets the best distance so far and cannot pass the strict test
        // below. On equal distances the earlier item in the list wins. Squares keep the order
        // without a root: 3 m and 4 m compare as 9 and 16.
        const float fDistance = pActor ? (pActor->GetPos() - vEye).LengthSquared() : fBest;
        if (fDistance < fBest)
        {
            fBest = fDistance;
            pNearest = pActor;
        }
    }
    GameServices::Actor* pSelected = GetSelectedItem();
    // The HUD states are raised only when the selection changes, not in each frame.
    if (pNearest == pSelected)
    {
        return;
    }
    if (GetItem(pSelected))
    {
        RcHUDShowroom::RaiseHudStateNormal(*pSelected);
    }
    // An id of 0 means no selection, which GetSelectedItem turns into null without a lookup.
    m_uSelectedItem = pNearest ? pNearest->GetUID() : 0;
    if (GetItem(pNearest))
    {
        RcHUDShowroom::RaiseHudStateHighlighted(*pNearest);
    }
}

int RcGarageManager::SelectItem()
{
    RcHUDShowroom* pItem = GetItem(GetSelectedItem());
    // The busy flag is how a running button animation of the garage holds off the select.
    if (!pItem || m_bBusy || !IsEventOn(s_iSelectEvent))
    {
        return 0;
    }
    // The container and the other items are hidden, while the selected item is left as it is for
    // its shot.
    ShowHudItems(false, false, true);
    pItem->PlayCamAnim();
    const QelCamera* pCamera = QelGameEngine::GetCamera(0);
    // In the orbit mode there is no pause to ask for, since ToggleCamera starts the level's camera
    // animation only on leaving the orbit.
    if (pCamera && pCamera->GetCurrentMode() != m_pOrbitMode.get())
    {
        return RunLevelLine("Level.PauseQelCamAnim()");
    }
    return 0;
}

void RcGarageManager::ShowHudItems(bool bVisible, bool bIncludeSelected, bool bWithContainer)
{
    GameServices::Actor* pHud = m_Hud.GetActor();
    HudItemContainer* pContainer = pHud ? pHud->GetComponent<HudItemContainer>() : nullptr;
    // The container changes only on request, so the button animation can hide and show the items
    // without touching it.
    if (bWithContainer && pContainer)
    {
        pContainer->SetVisible(bVisible);
    }
    for (const std::uint32_t uItem : m_vHudItems)
    {
        GameServices::Actor* pActor = GameServices::ObjectFactory::GetActorByUID(uItem);
        // The item test comes first because it also rejects a null actor, which is dereferenced
        // below.
        if (GetItem(pActor) && (bIncludeSelected || uItem != m_uSelectedItem))
        {
            RcHUDShowroom::SetHudItemsVisible(bVisible, *pActor);
        }
    }
}

void RcGarageManager::CollectHudItems(GameServices::Actor& oActor)
{
    // A parent is listed before its children, and this order settles ties in SelectNearestItem.
    // The item also gets a pointer back to this manager.
    if (RcHUDShowroom* pItem = oActor.GetComponent<RcHUDShowroom>())
    {
        pItem->SetGarageManager(this);
        m_vHudItems.push_back(oActor.GetUID());
    }
    for (const std::unique_ptr<GameServices::Actor>& pChild : oActor.GetChildren())
    {
        CollectHudItems(*pChild);
    }
}

GameServices::Actor* RcGarageManager::GetSelectedItem() const
{
    // The result can be null even with an id set, once the selected actor is gone, so callers have
    // to test it.
    return m_uSelectedItem ? GameServices::ObjectFactory::GetActorByUID(m_uSelectedItem) : nullptr;
}

int RcGarageManager::RunLevelLine(const char* szLine)
{
    Core::LuaScript* pScript = Core::LuaScript::GetInstance();
    // Without a script instance the line is skipped, and the 0 lets Manage carry on as if it had
    // succeeded.
    return pScript ? pScript->DoString(szLine) : 0;
}

RcHUDShowroom* RcGarageManager::GetItem(GameServices::Actor* pActor)
{
    return pActor ? pActor->GetComponent<RcHUDShowroom>() : nullptr;
}

void RcGarageManager::AddMembers(Core::MemberMap* pMap)
{
    // The orbit settings live in the orbit mode, so they are exposed through accessors; the Hud
    // reference is a field of the manager itself.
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
    // Without an orbit mode the getters of these settings return zero values and the setters drop
    // what they are given.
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
    return m_pOrbitMode ? m_pOrbitMode->GetStartPosition() : Math::Vector3();
}

void RcGarageManager::SetOrbitStartPosition(const Math::Vector3& vPosition)
{
    if (m_pOrbitMode)
    {
        m_pOrbitMode->SetStartPosition(vPosition);
    }
}

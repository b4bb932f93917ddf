/*
 * Plays a garage item's camera animation and keeps the HUD nodes down its actor tree in step with
 * it. Playing hooks an end callback to the animation and raises the active state on the tree; when
 * the animation ends, the callback finds the item again by its actor's id and has the garage
 * manager bring back the HUD and drop the selection. State and visibility are written by walking
 * the whole tree, but read back from the first node found.
 */
#include "Common/Racing/Garage/RcHUDShowroom.h"

#include "Common/Racing/Garage/RcGarageManager.h"
#include "Corvane/Core/CallbackBase.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/HudList3D.h"
#include "Corvane/Qel/HudItemContainer.h"
#include "Corvane/Qel/QelCamAnim.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameEngine.h"

#include <array>
#include <new>

using namespace Corvane;

namespace
{

// The nodes of the actor's own HUD components, the list's before the container's; null where it has none.
std::array<Graphics::HudNode*, 2> OwnHudNodes(const GameServices::Actor& oActor)
{
    const GameServices::HudList3D* pList = oActor.GetComponent<GameServices::HudList3D>();
    const HudItemContainer* pContainer = oActor.GetComponent<HudItemContainer>();
    return {pList ? pList->GetNode() : nullptr, pContainer ? pContainer->GetNode() : nullptr};
}

// Ends the item's animation when the camera animation ends by itself. The item is looked up by its actor's
// id, so an animation that outlives its item calls nothing.
class CamAnimEndCallback : public Core::CallbackBase
{
public:
    explicit CamAnimEndCallback(std::uint32_t uItemUID) : m_oItem(uItemUID) {}

    int Call() override
    {
        GameServices::Actor* pActor = m_oItem.GetActor();
        if (RcHUDShowroom* pItem = pActor ? pActor->GetComponent<RcHUDShowroom>() : nullptr)
        {
            pItem->OnCamAnimEnd();
        }
        return 0;
    }

private:
    Core::EntityProperty m_oItem;
};

} // namespace

void RcHUDShowroom::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<Core::EntityProperty>("CamAnim", &RcHUDShowroom::m_oCamAnim));
}

QelCamAnim* RcHUDShowroom::GetCamAnim() const
{
    GameServices::Actor* pActor = m_oCamAnim.GetActor();
    return pActor ? pActor->GetComponent<QelCamAnim>() : nullptr;
}

void RcHUDShowroom::PlayCamAnim()
{
    QelCamAnim* pAnimation = GetCamAnim();
    if (!pAnimation)
    {
        // With nothing to play, the end is run by hand so the manager still restores its HUD and
        // selection; the active state is not raised and no callback is set.
        OnCamAnimEnd();
        return;
    }
    pAnimation->SetEndCallback(
        Core::StrongPtr<Core::CallbackBase>(new CamAnimEndCallback(GetOwner().GetUID())));
    pAnimation->Play();
    RaiseHudStateActive(GetOwner());
    m_bPlaying = true;
}

void RcHUDShowroom::OnCamAnimEnd()
{
    // Cleared before the manager check, so an item that no manager has collected still stops
    // counting as playing.
    m_bPlaying = false;
    if (!m_pGarageManager)
    {
        return;
    }
    // Shows the container and every item but the selected one. This has to come before the
    // selection is cleared, because the manager needs the selected id to know which item to leave
    // out.
    m_pGarageManager->ShowHudItems(true, false, true);
    m_pGarageManager->ClearSelectedItem();
    QelCamera* pCamera = QelGameEngine::GetCamera(0);
    // The level's own camera animation resumes only if camera 0 is not in the orbit mode.
    if (pCamera && pCamera->GetCurrentMode() != m_pGarageManager->GetOrbitMode())
    {
        m_pGarageManager->RunLevelLine("Level.UnPauseQelCamAnim()");
    }
}

int RcHUDShowroom::RaiseHudState(GameServices::Actor& oActor, HudState eState)
{
    for (Graphics::HudNode* pNode : OwnHudNodes(oActor))
    {
        if (pNode)
        {
            if (const int iResult = pNode->RaiseEvent(eState, true))
            {
                // Leaves before the children are visited, so they keep their previous state.
                return iResult;
            }
        }
    }
    int iResult = 0;
    for (const std::unique_ptr<GameServices::Actor>& pChild : oActor.GetChildren())
    {
        // Each child overwrites the result and none stops its siblings: codes 3 then 0 from two
        // children return 0.
        iResult = RaiseHudState(*pChild, eState);
    }
    return iResult;
}

void RcHUDShowroom::SetHudItemsVisible(bool bVisible, GameServices::Actor& oActor)
{
    for (Graphics::HudNode* pNode : OwnHudNodes(oActor))
    {
        if (pNode)
        {
            pNode->SetVisible(bVisible);
        }
    }
    for (const std::unique_ptr<GameServices::Actor>& pChild : oActor.GetChildren())
    {
        SetHudItemsVisible(bVisible, *pChild);
    }
}

Graphics::HudNode* RcHUDShowroom::FindHudNode(const GameServices::Actor& oActor)
{
    for (Graphics::HudNode* pNode : OwnHudNodes(oActor))
    {
        if (pNode)
        {
            return pNode;
        }
    }
    for (const std::unique_ptr<GameServices::Actor>& pChild : oActor.GetChildren())
    {
        if (Graphics::HudNode* pNode = FindHudNode(*pChild))
        {
            return pNode;
        }
    }
    return nullptr;
}

int RcHUDShowroom::GetHudState() const
{
    const Graphics::HudNode* pNode = FindHudNode(GetOwner());
    return pNode ? pNode->GetEventState() : E_HUD_STATE_NORMAL;
}

bool RcHUDShowroom::IsVisible() const
{
    // One node can answer for the tree as long as visibility is changed through
    // SetHudItemsVisible, which gives every node the same value.
    const Graphics::HudNode* pNode = FindHudNode(GetOwner());
    return pNode && pNode->IsVisible();
}
